// Flat-shaded boxes for the segmented characters, with the pivot at the joint: one mesh per box, or the
// shared unit box placed on the segment.
#pragma once

#include "platform/render/Mesh.h"

namespace dw {

class BoneMesh {
public:
    // An axis-aligned box from `min` to `max` in the bone's local space, one colour.
    static MeshRef Box(const char* name, const Vec3& min, const Vec3& max, const Color& color);
    // The one white box from -0.5 to 0.5 that every bone segment shares; tinted by its material.
    static MeshRef UnitBox();
    // Moves and scales the unit box onto the box from `min` to `max` (a MeshRenderer::meshPlacement).
    static Mat4 UnitBoxPlacement(const Vec3& min, const Vec3& max);
};

}  // namespace dw
