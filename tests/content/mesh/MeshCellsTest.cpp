// A mesh cut into cells keeps every triangle exactly once, in the cell its centre lies in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "content/mesh/MeshBuilder.h"
#include "content/mesh/MeshCells.h"

namespace dw {
namespace {

using Tri = std::tuple<int, int, int, int, int, int, int, int, int>;

// Cuts meshes into square cells by x and z and checks that the pieces together are the whole
// again. Triangles turns a mesh into a sorted list of corner positions rounded to a thousandth, so
// two meshes compare equal whatever order their triangles or vertices are stored in. The order of
// the corners within a triangle still counts, which keeps the winding under test. The tests go
// from a full split, through triangles right beside a border, to sizes and indices that cannot be
// used.
std::vector<Tri> Triangles(const MeshData& d) {
    std::vector<Tri> out;
    const auto q = [](float v) { return static_cast<int>(std::lround(v * 1000.0f)); };
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
        const Vec3 &a = d.positions[d.indices[i]], &b = d.positions[d.indices[i + 1]],
                   &c = d.positions[d.indices[i + 2]];
        out.emplace_back(q(a.x), q(a.y), q(a.z), q(b.x), q(b.y), q(b.z), q(c.x), q(c.y), q(c.z));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MeshCellsTest, EveryTriangleLandsOnceInTheCellOfItsCentre) {
    MeshBuilder b;
    // Squares 2.5 wide starting at -20 have an edge exactly at 0, after eight of them, so no
    // triangle of the plane straddles a cell border.
    b.Plane({0, 0, 0}, {40, 40}, 2.5f);  // 16 x 16 squares over four 20-unit cells
    // The box spans 2.5 to 3.5 in x and z, well inside one cell, so it adds triangles but no fifth
    // cell.
    b.SetColor({1, 0, 0, 1}).Box({3, 1, 3}, {1, 2, 1});
    const MeshData whole = b.Take();
    const std::vector<MeshData> cells = MeshCells::Split(whole, 20.0f);
    ASSERT_EQ(cells.size(), 4u);
    std::vector<Tri> joined;
    for (const MeshData& c : cells) {
        ASSERT_EQ(c.normals.size(), c.positions.size());
        ASSERT_EQ(c.colors.size(), c.positions.size());
        ASSERT_EQ(c.uvs.size(), c.positions.size());
        // Indices must be renumbered for the cell's own, shorter vertex list; ones kept from the
        // whole mesh could run past its end.
        for (uint32_t i : c.indices) ASSERT_LT(i, c.positions.size());
        // All centres of one cell on the same side of both borders (x = 0, z = 0).
        int sx = 0, sz = 0;
        for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
            const Vec3 m =
                (c.positions[c.indices[i]] + c.positions[c.indices[i + 1]] + c.positions[c.indices[i + 2]]) /
                3.0f;
            const int x = m.x < 0 ? -1 : 1, z = m.z < 0 ? -1 : 1;
            // The first triangle fixes the cell's side of each border, and 0 means not yet set;
            // the rest must agree with it.
            if (sx == 0) sx = x, sz = z;
            EXPECT_EQ(x, sx);
            EXPECT_EQ(z, sz);
        }
        const std::vector<Tri> t = Triangles(c);
        joined.insert(joined.end(), t.begin(), t.end());
    }
    std::sort(joined.begin(), joined.end());
    // The sorted lists keep duplicates, so a triangle put into two cells makes `joined` longer and
    // fails as surely as a lost one.
    EXPECT_EQ(joined, Triangles(whole)) << "no triangle lost, cut or drawn twice";
}

TEST(MeshCellsTest, TrianglesEitherSideOfACellBorderGoToTheirOwnCells) {
    // Two thin triangles whose centres lie just left and just right of x = 10.
    MeshData d;
    // The centres are at x = 29.78 / 3 = 9.927 and 30.22 / 3 = 10.073, so with cells of 10 they
    // fall on either side of the border.
    d.positions = {{9.9f, 0, 0}, {9.9f, 0, 1}, {9.98f, 0, 0}, {10.02f, 0, 0}, {10.1f, 0, 1}, {10.1f, 0, 0}};
    d.normals.assign(6, Vec3(0, 1, 0));
    d.indices = {0, 1, 2, 3, 4, 5};
    const std::vector<MeshData> cells = MeshCells::Split(d, 10.0f);
    ASSERT_EQ(cells.size(), 2u);
    for (const MeshData& c : cells) {
        ASSERT_EQ(c.indices.size(), 3u);
        EXPECT_EQ(c.positions.size(), 3u) << "a cell keeps only the vertices it uses";
        EXPECT_TRUE(c.colors.empty()) << "no colours made up where the mesh had none";
    }
    // The cells come in a fixed order here, the one with the lower x first.
    EXPECT_LT(cells[0].positions[0].x, 10.0f);
    EXPECT_GT(cells[1].positions[0].x, 10.0f);
}

TEST(MeshCellsTest, NoCellSizeKeepsOnePieceAndBadIndicesAreDropped) {
    MeshData d;
    d.positions = {{0, 0, 0}, {50, 0, 0}, {0, 0, 50}};
    d.normals.assign(3, Vec3(0, 1, 0));
    d.indices = {0, 1, 2, 0, 1, 7};  // the second triangle points past the vertices
    // NaN compares false with everything, so a plain test for size <= 0 would let it through; it
    // has to be treated like no size at all.
    for (float size : {0.0f, -1.0f, NAN}) {
        const std::vector<MeshData> cells = MeshCells::Split(d, size);
        ASSERT_EQ(cells.size(), 1u) << size;
        // Three indices are the one good triangle: index 7 has no vertex among three, and its
        // triangle goes without taking the other along.
        EXPECT_EQ(cells[0].indices.size(), 3u) << size;
    }
    // An empty mesh gives no cells at all, not one cell with nothing in it.
    EXPECT_TRUE(MeshCells::Split(MeshData{}, 10.0f).empty());
}

}  // namespace
}  // namespace dw
