// Mesh collider data: shared from a render mesh or owned raw triangles.
#include "platform/physics/MeshCollider.h"

namespace dw {

void MeshCollider::SetMesh(const MeshRef& mesh) {
    // Aliasing pointer: keeps the mesh alive and points at its triangle data.
    data_ = mesh ? std::shared_ptr<const MeshData>(mesh, &mesh->Data()) : nullptr;
    ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<Vec3> positions, std::vector<uint32_t> indices) {
    auto d = std::make_shared<MeshData>();
    d->positions = std::move(positions);
    d->indices = std::move(indices);
    data_ = std::move(d);
    ShapeChanged();
}

}  // namespace dw
