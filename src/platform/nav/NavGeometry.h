// The triangle soup a navigation bake reads: gathered from a scene's marked static colliders.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/nav/NavMeshBuildSettings.h"

namespace dw {

class GameObject;

struct NavGeometry {
    std::vector<float> verts;       // x, y, z per vertex, world space
    std::vector<int> tris;          // three vertex indices per triangle
    std::vector<uint8_t> walkable;  // per triangle: 1 walkable, 0 obstacle
    // Obstacle volumes: an outline on the ground plane (x, z pairs, convex, counter-clockwise) and a
    // height range. Everything inside is marked unwalkable after rasterising, so the closed
    // interior of an obstacle does not bake as a walkable island.
    struct Volume {
        std::vector<float> outline;  // x, z per corner
        float minY = 0, maxY = 0;
    };
    std::vector<Volume> obstacles;
    NavMeshBuildSettings settings;
    bool hasSurface = false;

    // Gathers every NavMeshSurface's colliders among `objects` (a scene's objects, live or not).
    void Collect(const std::vector<std::unique_ptr<GameObject>>& objects);
    // Identity of the input, so a cached bake is reused only for the same geometry and settings.
    uint64_t Hash() const;
    size_t TriangleCount() const { return tris.size() / 3; }
};

}  // namespace dw
