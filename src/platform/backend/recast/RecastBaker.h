// Recast's bake pipeline: triangles and settings in, a Detour navigation-mesh tile out. Thread-safe.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/nav/NavGeometry.h"

namespace dw {

class RecastBaker {
public:
    // False (and an empty `data`) when nothing walkable came out of the geometry.
    static bool Bake(const NavGeometry& geometry, std::vector<uint8_t>& data, int& polygonCount);
};

}  // namespace dw
