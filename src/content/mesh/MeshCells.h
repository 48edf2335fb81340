// Cuts a large static mesh into square cells on the ground plane, so the renderer can leave out the
// cells the camera and the sun's shadow box do not reach instead of drawing the whole map every pass.
#pragma once

#include <vector>

#include "platform/render/Mesh.h"

namespace dw {

class MeshCells {
public:
    // The triangles of `mesh` by the x/z cell (of `cellSize` units) their centre lies in; each cell
    // keeps only the vertices its triangles use. One piece when `cellSize` <= 0 or all fall in one cell.
    // Empty cells are left out; the triangles' order within a cell is kept.
    static std::vector<MeshData> Split(const MeshData& mesh, float cellSize);
};

}  // namespace dw
