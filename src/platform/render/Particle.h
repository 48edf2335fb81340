// One live particle of a particle system (world space, or the system's local space if it simulates locally).
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace dw {

struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};  // units per second
    float age = 0.0f;        // seconds lived
    float lifetime = 1.0f;   // seconds it lives in all
    float startSize = 0.1f;  // world units, before size over life
    Color startColor{1, 1, 1, 1};
    float Life01() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace dw
