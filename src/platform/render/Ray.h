// A half-line in world space.
#pragma once

#include "platform/core/Math.h"

namespace dw {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace dw
