// Turns the hero's aim toward the nearest living enemy inside a cone around the aim stick's direction.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace dw {

class Collider;

// Headings are yaws in degrees about the up axis: 0 faces +z, 90 faces +x (as the sticks give them).
class AimAssist {
public:
    static constexpr float kReach = 15.0f;  // units: enemies farther away are not looked for

    struct Target {
        Vec3 position{0, 0, 0};
        bool alive = false;
    };

    // The heading to aim at: toward the nearest living target whose heading from `from` lies within
    // `coneDeg` of `aimYaw` (border included), else `aimYaw` itself. A cone of 0 assists nothing.
    static float Yaw(const Vec3& from, float aimYaw, float coneDeg, const Target* targets, size_t count);

    // The zombies, dogs and drones within reach of `from`, alive or not, into `out` (cleared);
    // `scratch` holds the physics overlap. Both are reused, so a steady frame allocates nothing.
    static void Gather(const Vec3& from, std::vector<Collider*>& scratch, std::vector<Target>& out);
};

}  // namespace dw
