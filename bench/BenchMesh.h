// The static mesh physics benchmarks drop bodies on: a ground square and a grid of buildings with
// kerbs on the landing square, 426 triangles in one mesh collider.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"

namespace dw::bench {

inline void MakeCityBlock(World& w) {
    std::vector<Vec3> v;
    std::vector<uint32_t> idx;
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        const uint32_t base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {a, b, c, d});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    quad({-60, 0, -60}, {-60, 0, 60}, {60, 0, 60}, {60, 0, -60});
    for (int gx = -3; gx <= 3; ++gx) {
        for (int gz = -3; gz <= 3; ++gz) {
            if (std::abs(gx) <= 1 && std::abs(gz) <= 1) continue;  // the square where bodies land
            const float x = gx * 14.0f, z = gz * 14.0f, h = 6.0f + static_cast<float>((gx * 7 + gz * 3) & 7),
                        s = 4.0f;
            quad({x - s, h, z - s}, {x - s, h, z + s}, {x + s, h, z + s}, {x + s, h, z - s});
            quad({x - s, 0, z - s}, {x - s, h, z - s}, {x + s, h, z - s}, {x + s, 0, z - s});
            quad({x - s, 0, z + s}, {x + s, 0, z + s}, {x + s, h, z + s}, {x - s, h, z + s});
            quad({x - s, 0, z - s}, {x - s, 0, z + s}, {x - s, h, z + s}, {x - s, h, z - s});
            quad({x + s, 0, z - s}, {x + s, h, z - s}, {x + s, h, z + s}, {x + s, 0, z + s});
        }
    }
    // Kerbs and rubble on the landing square.
    for (int i = 0; i < 12; ++i) {
        const float x = -9.0f + i * 1.6f;
        quad({x, 0.3f, -2}, {x, 0.3f, 2}, {x + 0.8f, 0.3f, 2}, {x + 0.8f, 0.3f, -2});
    }
    w.CreateObject("CityBlock")->AddComponent<MeshCollider>()->SetTriangles(std::move(v), std::move(idx));
}

}  // namespace dw::bench
