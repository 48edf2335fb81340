// Settings of a navigation-mesh bake, set by content on the scene's NavMeshSurface.
#pragma once

namespace dw {

struct NavMeshBuildSettings {
    float agentRadius = 0.4f;     // metres kept clear of walls
    float agentHeight = 1.8f;     // clearance needed under ceilings
    float agentMaxClimb = 0.4f;   // highest step walked up
    float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees
    float cellSize = 0.2f;        // horizontal voxel size, metres (smaller: finer and slower)
    float cellHeight = 0.1f;      // vertical voxel size, metres
};

}  // namespace dw
