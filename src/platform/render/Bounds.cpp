/*
 * Computes the axis-aligned box enclosing a transformed box, without visiting its corners.
 */
#include "platform/render/Bounds.h"

#include <cmath>

namespace dw {

Bounds Bounds::Transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    Vec3 e{0, 0, 0};
    for (int col = 0; col < 3; ++col) {
        // Absolute values stop negative matrix entries from shrinking the box.
        for (int row = 0; row < 3; ++row) e[row] += std::fabs(m[col][row]) * extents[col];
    }
    return {c, e};
}

}  // namespace dw
