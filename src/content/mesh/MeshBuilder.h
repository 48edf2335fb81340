// Builds flat-shaded low-poly meshes from primitives, merged into one mesh per template part.
// Every shape takes the current colour (stored per vertex) and the current placement; faces get their
// own vertices so each face is lit flat, and texture coordinates are planar (world units x uvScale).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace dw {

class MeshBuilder {
public:
    MeshBuilder& SetColor(const Color& c) {
        color_ = c;
        return *this;
    }
    // Placement of the shapes added next: position, Euler degrees, scale (composed in that order).
    MeshBuilder& Place(const Vec3& position, const Vec3& eulerDegrees = {0, 0, 0},
                       const Vec3& scale = {1, 1, 1});
    MeshBuilder& SetPlacement(const Mat4& m);
    MeshBuilder& ResetPlacement() { return SetPlacement(Mat4(1.0f)); }
    // Texture repeats per world unit.
    MeshBuilder& SetUvScale(float s) {
        uvScale_ = s;
        return *this;
    }

    MeshBuilder& Box(const Vec3& center, const Vec3& size);
    // A box with bevelled edges and corners (`radius` cut off each edge).
    MeshBuilder& RoundedBox(const Vec3& center, const Vec3& size, float radius);
    // Upright (along y), `height` from end to end, hemispherical ends.
    MeshBuilder& Capsule(const Vec3& center, float radius, float height, int sides = 8, int capRings = 2);
    MeshBuilder& Cylinder(const Vec3& center, float radius, float height, int sides = 10);
    // Base disc at `baseCenter`, apex `height` above it.
    MeshBuilder& Cone(const Vec3& baseCenter, float radius, float height, int sides = 10);
    MeshBuilder& Sphere(const Vec3& center, float radius, int sides = 10, int rings = 6);
    // Facing up (+y), `size` along x and z; cut into cells of about `cellSize` when > 0 (large floors, so
    // lights that shade per vertex still show on them).
    MeshBuilder& Plane(const Vec3& center, const Vec2& size, float cellSize = 0.0f);
    // An outline in the x/z plane (either winding; may be concave, must not cross itself), extruded up
    // from `bottom` by `height`.
    MeshBuilder& ExtrudedPolygon(const std::vector<Vec2>& outline, float bottom, float height);
    // Appends another mesh's triangles in the current placement (keeps its colours).
    MeshBuilder& Append(const MeshData& other);

    // A surface of revolution about y: `profile` is (radius, y) from bottom to top.
    MeshBuilder& Lathe(const Vec3& center, const std::vector<Vec2>& profile, int sides);

    size_t VertexCount() const { return data_.positions.size(); }
    size_t TriangleCount() const { return data_.indices.size() / 3; }
    const MeshData& Data() const { return data_; }
    // The mesh so far; the builder is empty afterwards.
    MeshData Take();
    MeshRef Build(std::string name);
    // Like Build, but a mesh of the same name and the same triangles built before is handed out
    // again, so every figure of one kind draws its props from one mesh (one batch).
    MeshRef BuildShared(std::string name);

private:
    // One flat triangle; its winding is fixed so the face looks away from `inside` (a point behind it).
    void Tri(Vec3 a, Vec3 b, Vec3 c, const Vec3& inside);
    void TriOutward(Vec3 a, Vec3 b, Vec3 c, const Vec3& outward);
    void Emit(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n);
    Vec3 Point(const Vec3& local) const { return Vec3(placement_ * Vec4(local, 1.0f)); }

    MeshData data_;
    Color color_{1, 1, 1, 1};
    Mat4 placement_{1.0f};
    float uvScale_ = 1.0f;
};

}  // namespace dw
