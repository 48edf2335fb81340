// Builds a segmented humanoid: one child object per bone with a box mesh, pivots at the joints,
// standing on the root's origin and facing +z. Proportions and colours are parameters.
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace dw {

class GameObject;
class World;

class HumanoidRig {
public:
    struct Params {
        std::string name = "Humanoid";
        float height = 1.0f;         // overall scale (1 = about 1.8 m)
        float shoulderWidth = 1.0f;  // multiplies the chest and shoulder spacing
        float limbThickness = 1.0f;
        float headSize = 1.0f;
        Color skin{0.93f, 0.75f, 0.6f};
        Color shirt{0.2f, 0.45f, 0.85f};
        Color pants{0.25f, 0.25f, 0.3f};
        Color shoes{0.15f, 0.1f, 0.08f};
    };

    // Bone paths from the root, as animation tracks address them.
    static constexpr const char* kHips = "Hips";
    static constexpr const char* kSpine = "Hips/Spine";
    static constexpr const char* kChest = "Hips/Spine/Chest";
    static constexpr const char* kHead = "Hips/Spine/Chest/Head";
    static constexpr const char* kUpperArmL = "Hips/Spine/Chest/UpperArmL";
    static constexpr const char* kLowerArmL = "Hips/Spine/Chest/UpperArmL/LowerArmL";
    static constexpr const char* kHandL = "Hips/Spine/Chest/UpperArmL/LowerArmL/HandL";
    static constexpr const char* kUpperArmR = "Hips/Spine/Chest/UpperArmR";
    static constexpr const char* kLowerArmR = "Hips/Spine/Chest/UpperArmR/LowerArmR";
    static constexpr const char* kHandR = "Hips/Spine/Chest/UpperArmR/LowerArmR/HandR";
    static constexpr const char* kUpperLegL = "Hips/UpperLegL";
    static constexpr const char* kLowerLegL = "Hips/UpperLegL/LowerLegL";
    static constexpr const char* kFootL = "Hips/UpperLegL/LowerLegL/FootL";
    static constexpr const char* kUpperLegR = "Hips/UpperLegR";
    static constexpr const char* kLowerLegR = "Hips/UpperLegR/LowerLegR";
    static constexpr const char* kFootR = "Hips/UpperLegR/LowerLegR/FootR";

    // The root (named params.name) with the bone tree under it; no animator is added.
    static GameObject* Build(World& world, const Params& params, GameObject* parent = nullptr);
};

}  // namespace dw
