// Flat-shaded boxes for the segmented characters: one per bone, with the pivot at the joint.
#pragma once

#include "platform/render/Mesh.h"

namespace dw {

class BoneMesh {
public:
    // An axis-aligned box from `min` to `max` in the bone's local space, one colour.
    static MeshRef Box(const char* name, const Vec3& min, const Vec3& max, const Color& color);
};

}  // namespace dw
