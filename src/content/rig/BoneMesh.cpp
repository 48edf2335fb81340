// Six quads with their own normals, so every face shades flat.
#include "content/rig/BoneMesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

namespace dw {

// Gives each face four vertices of its own instead of sharing the eight corners, since a shared
// corner could carry only one normal; a box comes to 24 vertices and 36 indices. The corners are
// not sorted, so `mn` has to be the lower one on each axis to keep the winding outward.
MeshRef BoneMesh::Box(const char* name, const Vec3& mn, const Vec3& mx, const Color& color) {
    MeshData d;
    // Each face: normal and its four corners, ordered so (b - a) x (c - a) points outward.
    const struct {
        Vec3 n;
        Vec3 c[4];
    } faces[] = {
        {{1, 0, 0}, {{mx.x, mn.y, mn.z}, {mx.x, mx.y, mn.z}, {mx.x, mx.y, mx.z}, {mx.x, mn.y, mx.z}}},
        {{-1, 0, 0}, {{mn.x, mn.y, mx.z}, {mn.x, mx.y, mx.z}, {mn.x, mx.y, mn.z}, {mn.x, mn.y, mn.z}}},
        {{0, 1, 0}, {{mn.x, mx.y, mn.z}, {mn.x, mx.y, mx.z}, {mx.x, mx.y, mx.z}, {mx.x, mx.y, mn.z}}},
        {{0, -1, 0}, {{mn.x, mn.y, mx.z}, {mn.x, mn.y, mn.z}, {mx.x, mn.y, mn.z}, {mx.x, mn.y, mx.z}}},
        {{0, 0, 1}, {{mx.x, mn.y, mx.z}, {mx.x, mx.y, mx.z}, {mn.x, mx.y, mx.z}, {mn.x, mn.y, mx.z}}},
        {{0, 0, -1}, {{mn.x, mn.y, mn.z}, {mn.x, mx.y, mn.z}, {mx.x, mx.y, mn.z}, {mx.x, mn.y, mn.z}}},
    };
    for (const auto& f : faces) {
        const uint32_t base = static_cast<uint32_t>(d.positions.size());
        for (const Vec3& c : f.c) {
            d.positions.push_back(c);
            d.normals.push_back(f.n);
            d.colors.push_back(color);
        }
        // Splits the quad along its 0-2 diagonal; for the second face `base` is 4, giving 4 5 6
        // and 4 6 7.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) d.indices.push_back(base + i);
    }
    return std::make_shared<Mesh>(name, std::move(d));
}

MeshRef BoneMesh::UnitBox() {
    static const MeshRef unit = Box("BoneBox", Vec3(-0.5f), Vec3(0.5f), {1, 1, 1, 1});
    return unit;
}

Mat4 BoneMesh::UnitBoxPlacement(const Vec3& mn, const Vec3& mx) {
    // The scale acts before the move: y from -0.42 to 0.02 becomes size 0.44 centred at -0.2. The
    // 1e-4 floor keeps a flat box from producing a singular matrix.
    return glm::scale(glm::translate(Mat4(1.0f), (mn + mx) * 0.5f), glm::max(mx - mn, Vec3(1e-4f)));
}

}  // namespace dw
