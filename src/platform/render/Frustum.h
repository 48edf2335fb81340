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
    // True when the box, pushed any distance along dir, could enter the volume: a shadow caster
    // outside the view still matters when its shadow falls into it (conservative, plane by plane).
    bool IntersectsSwept(const Bounds& b, const Vec3& dir) const;

private:
    Vec4 planes_[6];  // xyz inward normal, w offset: dot(n, p) + w >= 0 inside
};

}  // namespace dw
