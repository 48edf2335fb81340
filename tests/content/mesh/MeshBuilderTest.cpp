// Every primitive is closed, faces outward with the engine's winding, and stays inside its size.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "content/mesh/MeshBuilder.h"

namespace dw {
namespace {

// Builds each primitive through MeshBuilder and checks the triangles that come out: array sizes,
// normals, winding, bounds and whether the surface is closed. A ShapeCase pairs a build call with
// the half extents it must fill, and one loop puts all of them through the same checks, so a new
// primitive needs just a new row. Closedness is judged by position and not by vertex index,
// because faces may hold their own copies of a shared corner. The later tests cover placement,
// colours, degenerate input and meshes shared by name and content.
struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    Vec3 halfSize;  // expected bounds half extents
    bool closed;
};

// Edges keyed by quantised end points; a closed surface uses each directed edge once and its reverse once.
using Key = std::tuple<int, int, int>;
// Rounds to steps of 1e-4, so 0.5 becomes 5000 and 0.70711 becomes 7071. Corners that differ by
// rounding noise or are stored once per face then get the same key, which lets edges of
// neighbouring faces meet.
Key Q(const Vec3& p) {
    return {static_cast<int>(std::lround(p.x * 1e4)), static_cast<int>(std::lround(p.y * 1e4)),
            static_cast<int>(std::lround(p.z * 1e4))};
}

TEST(MeshBuilderTest, PrimitivesAreClosedOutwardFacingAndSized) {
    const ShapeCase cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.Box({0, 0, 0}, {2, 1, 4});
         },
         {1, 0.5f, 2},
         true},
        {"rounded box",
         [](MeshBuilder& b) {
             b.RoundedBox({0, 0, 0}, {2, 1, 4}, 0.2f);
         },
         {1, 0.5f, 2},
         true},
        {"capsule",
         [](MeshBuilder& b) {
             // The height of 2 includes the round caps, so the half height is 1.0 and not 1.0 plus
             // the radius.
             b.Capsule({0, 0, 0}, 0.5f, 2.0f, 8, 3);
         },
         {0.5f, 1.0f, 0.5f},
         true},
        {"cylinder",
         [](MeshBuilder& b) {
             b.Cylinder({0, 0, 0}, 1.0f, 2.0f, 12);
         },
         {1, 1, 1},
         true},
        {"cone",
         [](MeshBuilder& b) {
             // The cone is placed by its base, so starting at y = -1 with height 2 centres it on
             // the origin like the other shapes.
             b.Cone({0, -1, 0}, 1.0f, 2.0f, 9);
         },
         {1, 1, 1},
         true},
        {"sphere",
         [](MeshBuilder& b) {
             b.Sphere({0, 0, 0}, 1.0f, 10, 6);
         },
         {1, 1, 1},
         true},
        {"concave prism",
         [](MeshBuilder& b) {
             // The point (0, 0) cuts a notch into the top side. The prism starts at y = -0.5 and
             // is 1 high, which gives the half height of 0.5.
             b.ExtrudedPolygon({{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}}, -0.5f, 1.0f);
         },
         {1, 0.5f, 1},
         true},
        {"clockwise prism",
         [](MeshBuilder& b) {
             // This outline runs the opposite way round to the one above and must still come out
             // facing outward.
             b.ExtrudedPolygon({{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, -0.5f, 1.0f);
         },
         {1, 0.5f, 1},
         true},
        {"plane",
         [](MeshBuilder& b) {
             b.Plane({0, 0, 0}, {2, 2});
         },
         {1, 0, 1},
         false},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        c.add(b);
        const MeshData d = b.Take();
        ASSERT_GT(d.indices.size(), 0u);
        ASSERT_EQ(d.positions.size(), d.normals.size());
        ASSERT_EQ(d.positions.size(), d.colors.size());
        ASSERT_EQ(d.positions.size(), d.uvs.size());
        std::map<std::pair<Key, Key>, int> edges;
        Vec3 lo(1e9f), hi(-1e9f);
        for (size_t i = 0; i < d.indices.size(); i += 3) {
            const Vec3 a = d.positions[d.indices[i]], p = d.positions[d.indices[i + 1]],
                       q = d.positions[d.indices[i + 2]];
            // Counter-clockwise from outside in the left-handed world: the raw cross product points in.
            const Vec3 n = -glm::normalize(glm::cross(p - a, q - a));
            // Both vectors have length 1, so the length of their difference is near 0 just when
            // the stored normal points the way the winding says.
            EXPECT_NEAR(glm::length(n - d.normals[d.indices[i]]), 0.0f, 1e-3f);
            const Vec3 centroid = (a + p + q) / 3.0f;
            // For a convex shape around the origin, an outward normal points the same way as the
            // face's centre. The concave prism's notch reaches the origin itself, so there the
            // sign proves nothing.
            if (c.closed && std::string(c.name) != "concave prism") {
                EXPECT_GT(glm::dot(n, centroid), -1e-4f) << "face turned inward";
            }
            for (const Vec3& v : {a, p, q}) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            // Two neighbouring triangles with the same winding walk their shared edge in opposite
            // directions, so each direction should be counted once.
            ++edges[{Q(a), Q(p)}];
            ++edges[{Q(p), Q(q)}];
            ++edges[{Q(q), Q(a)}];
        }
        // Round shapes are polygons inside their circle: never past the size, and close to it.
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(hi[k], c.halfSize[k] + 1e-4f);
            // The 0.9 leaves room for coarse rings: nine corners reach at least cos 20° = 0.94 of
            // the radius in any direction.
            EXPECT_GE(hi[k], c.halfSize[k] * 0.9f - 1e-4f);
            EXPECT_GE(lo[k], -c.halfSize[k] - 1e-4f);
            EXPECT_LE(lo[k], -c.halfSize[k] * 0.9f + 1e-4f);
        }
        EXPECT_NEAR(hi.y - lo.y, 2.0f * c.halfSize.y, 1e-4f);
        if (!c.closed) continue;
        // Rings of a lathe share points but not always whole edges (T-junctions are absent by construction).
        int unmatched = 0;
        for (const auto& [e, count] : edges) {
            const auto rev = edges.find({e.second, e.first});
            // A hole leaves an edge without its reverse, while a doubled or flipped face makes the
            // same direction count twice.
            if (count != 1 || rev == edges.end() || rev->second != 1) ++unmatched;
        }
        EXPECT_EQ(unmatched, 0);
    }
}

TEST(MeshBuilderTest, PlacementMovesShapesAndColoursStick) {
    MeshBuilder b;
    // The box spans z 0 to 1, scaling by 2 makes that 0 to 2, and the turn and the move put it at
    // x 10 to 12.
    b.SetColor({1, 0, 0}).Place({10, 0, 0}, {0, 90, 0}, {2, 2, 2}).Box({0, 0, 0.5f}, {1, 1, 1});
    b.ResetPlacement().SetColor({0, 1, 0}).Box({0, 0, 0}, {1, 1, 1});
    MeshRef m = b.Build("Two");
    EXPECT_EQ(b.VertexCount(), 0u);
    const Bounds& bounds = m->LocalBounds();
    EXPECT_NEAR(bounds.Max().x, 12.0f, 1e-4f);  // heading 90 turns local +z to world +x
    // Had the placement survived the reset, the second box would span x 9 to 11 and the minimum
    // would be 9.
    EXPECT_NEAR(bounds.Min().x, -0.5f, 1e-4f);
    // Vertices are appended in the order shapes are added, so the first belongs to the red box and
    // the last to the green one.
    EXPECT_EQ(m->Data().colors.front(), (Color{1, 0, 0}));
    EXPECT_EQ(m->Data().colors.back(), (Color{0, 1, 0}));
}

TEST(MeshBuilderTest, DegenerateInputAddsNothing) {
    MeshBuilder b;
    // Two points enclose no area, three points on one line enclose none either, and the box has no
    // size.
    b.ExtrudedPolygon({{0, 0}, {1, 0}}, 0, 1)
        .ExtrudedPolygon({{0, 0}, {1, 0}, {2, 0}}, 0, 1)
        .Box({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(b.TriangleCount(), 0u);
}

// Shared meshes: the same name and triangles give the one mesh; any difference gives its own.
TEST(MeshBuilderTest, BuildSharedHandsOutOneMeshPerNameAndShape) {
    auto box = [](float size, const char* name) {
        return MeshBuilder().Box({0, 0, 0}, Vec3(size)).BuildShared(name);
    };
    const MeshRef first = box(0.3f, "SharedTestBox");
    EXPECT_EQ(box(0.3f, "SharedTestBox"), first);
    EXPECT_NE(box(0.31f, "SharedTestBox"), first) << "another size";
    EXPECT_NE(box(0.3f, "SharedTestOther"), first) << "another name";
    // Name and positions match `first` here, so colour is the sole difference that can keep the
    // meshes apart.
    const MeshRef coloured =
        MeshBuilder().SetColor({1, 0, 0, 1}).Box({0, 0, 0}, Vec3(0.3f)).BuildShared("SharedTestBox");
    EXPECT_NE(coloured, first) << "other vertex colours";
    // Six faces of two triangles each give 36 indices: the later requests under the same name
    // added nothing to this mesh.
    EXPECT_EQ(first->Data().indices.size(), 36u);
    MeshBuilder b;
    b.Box({0, 0, 0}, Vec3(0.3f));
    EXPECT_EQ(b.BuildShared("SharedTestBox"), first);
    EXPECT_EQ(b.VertexCount(), 0u) << "the builder is empty afterwards, as after Build";
}

}  // namespace
}  // namespace dw
