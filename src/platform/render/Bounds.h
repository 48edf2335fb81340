// Axis-aligned box by centre and half extents.
#pragma once

#include "platform/core/Math.h"

namespace dw {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half sizes
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    void Encapsulate(const Vec3& p) {
        const Vec3 lo = glm::min(Min(), p), hi = glm::max(Max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // The box around this one after a transform (for world bounds of a mesh).
    Bounds Transformed(const Mat4& m) const;
};

}  // namespace dw
