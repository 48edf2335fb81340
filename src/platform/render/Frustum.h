// The six planes of a camera's view volume, for culling boxes on the CPU.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace dw {

class Frustum {
public:
    Frustum() = default;
    // From a projection * view matrix with OpenGL clip conventions (-w..w on every axis).
    explicit Frustum(const Mat4& viewProjection);
    // True when the box is at least partly inside (conservative: a box near a corner may pass).
    bool Intersects(const Bounds& b) const;

private:
    Vec4 planes_[6];  // xyz inward normal, w offset: dot(n, p) + w >= 0 inside
};

}  // namespace dw
