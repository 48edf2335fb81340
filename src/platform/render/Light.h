// A light on a scene object: the directional sun (shines along its object's forward axis) or a point light.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace dw {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;  // multiplies the colour
    float range = 10.0f;     // point lights: world units at which the light has faded to nothing
    LightShadows shadows = LightShadows::None;  // honoured for the first enabled directional light
};

}  // namespace dw
