// One point of a contact between two colliders.
#pragma once

#include "platform/core/Math.h"

namespace dw {

struct ContactPoint {
    Vec3 point{0, 0, 0};   // world position, on the surface of the receiving collider's partner
    Vec3 normal{0, 1, 0};  // unit, pointing from the other collider toward the receiving one
    float separation = 0;  // metres; negative while penetrating
};

}  // namespace dw
