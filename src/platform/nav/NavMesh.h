// Static access to the current world's navigation mesh, for game code.
#pragma once

#include "platform/core/Math.h"

namespace dw {

class NavMesh {
public:
    // The nearest point on the mesh within maxDistance of `position`.
    static bool SamplePosition(const Vec3& position, Vec3& hit, float maxDistance);
    static bool IsBaked();
    // Bakes the active scene now (for scenes built by code outside a scene load).
    static bool BakeActiveScene();
};

}  // namespace dw
