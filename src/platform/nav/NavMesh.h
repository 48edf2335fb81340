// Static access to the current world's navigation mesh, for game code.
#pragma once

#include "platform/core/Math.h"

namespace dw {

class NavMesh {
public:
    // The nearest point on the mesh within maxDistance of `position`.
    static bool SamplePosition(const Vec3& position, Vec3& hit, float maxDistance);
    // True when a whole path joins the mesh points within maxDistance of `from` and `to`; `length` is
    // its length (0 when there is none).
    static bool FindPath(const Vec3& from, const Vec3& to, float maxDistance, float& length);
    static bool IsBaked();
    // Bakes the active scene now (for scenes built by code outside a scene load).
    static bool BakeActiveScene();
};

}  // namespace dw
