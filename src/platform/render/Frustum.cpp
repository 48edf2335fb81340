/*
 * Turns a combined matrix into six inward-facing planes, then tests boxes against them one at a
 * time, rejecting a box at the first plane that rules it out.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace dw {

Frustum::Frustum(const Mat4& m) {
    // The matrix is indexed column first, so each row is gathered across columns. The clip rule -w
    // <= x then becomes dot(r3 + r0, point) >= 0.
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    for (Vec4& p : planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        // The box's reach along the normal: extents (1, 1, 1) and normal (0.6, 0.8, 0) give 1.4.
        const float r =
            b.extents.x * std::fabs(n.x) + b.extents.y * std::fabs(n.y) + b.extents.z * std::fabs(n.z);
        if (glm::dot(n, b.center) + p.w < -r) return false;
    }
    return true;
}

bool Frustum::IntersectsSwept(const Bounds& b, const Vec3& dir) const {
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        const float r =
            b.extents.x * std::fabs(n.x) + b.extents.y * std::fabs(n.y) + b.extents.z * std::fabs(n.z);
        // Outside this plane and moving along dir never brings it closer: nothing of it can reach inside.
        if (glm::dot(n, b.center) + p.w < -r && glm::dot(n, dir) <= 0.0f) return false;
    }
    return true;
}

}  // namespace dw
