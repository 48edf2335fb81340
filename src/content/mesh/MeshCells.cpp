// Triangles go to cells by their centre, so a triangle across a border lies whole in one cell (its cell's
// bounds grow to hold it) and nothing is cut or drawn twice.
#include "content/mesh/MeshCells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace dw {

// Works in two passes: sort triangles into cells, then give each cell its own vertices and
// renumbered indices. The ordered map makes the pieces come out by x and then z, the same on each
// run.
std::vector<MeshData> MeshCells::Split(const MeshData& mesh, float cellSize) {
    const size_t n = mesh.positions.size();
    std::map<std::pair<int64_t, int64_t>, std::vector<size_t>> cells;  // first index of each triangle
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // Triangles that point past the vertices are dropped, so the second pass can index
        // positions freely.
        if (a >= n || b >= n || c >= n) continue;
        std::pair<int64_t, int64_t> key{0, 0};
        if (cellSize > 0.0f && std::isfinite(cellSize)) {
            const Vec3 centre = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
            // Floor, not a plain cast, keeps cells even around zero: at cell size 10 a centre at
            // -3 goes to cell -1, where a cast would put it in cell 0.
            const float cx = std::floor(centre.x / cellSize), cz = std::floor(centre.z / cellSize);
            if (std::isfinite(cx) && std::isfinite(cz))
                key = {static_cast<int64_t>(std::clamp(cx, -1e9f, 1e9f)),
                       static_cast<int64_t>(std::clamp(cz, -1e9f, 1e9f))};
        }
        cells[key].push_back(i);
    }
    std::vector<MeshData> out;
    out.reserve(cells.size());
    // Maps an old vertex to its number in the current piece; UINT32_MAX means not copied yet. A
    // vertex used by two cells is copied into both.
    std::vector<uint32_t> remap(n, UINT32_MAX);
    for (const auto& [key, tris] : cells) {
        MeshData& d = out.emplace_back();
        for (size_t first : tris)
            for (size_t k = 0; k < 3; ++k) {
                const uint32_t v = mesh.indices[first + k];
                if (remap[v] == UINT32_MAX) {
                    remap[v] = static_cast<uint32_t>(d.positions.size());
                    d.positions.push_back(mesh.positions[v]);
                    d.normals.push_back(v < mesh.normals.size() ? mesh.normals[v] : Vec3(0, 1, 0));
                    // Colours are filled in only when the source has some, so the array is either
                    // empty or as long as the positions.
                    if (!mesh.colors.empty())
                        d.colors.push_back(v < mesh.colors.size() ? mesh.colors[v] : Color{1, 1, 1, 1});
                    if (!mesh.uvs.empty()) d.uvs.push_back(v < mesh.uvs.size() ? mesh.uvs[v] : Vec2(0, 0));
                }
                d.indices.push_back(remap[v]);
            }
        // Resets just the entries this cell touched, which is cheaper than clearing the whole
        // table per cell. Without it the next cell would reuse numbers from this one.
        for (size_t first : tris)
            for (size_t k = 0; k < 3; ++k) remap[mesh.indices[first + k]] = UINT32_MAX;
    }
    return out;
}

}  // namespace dw
