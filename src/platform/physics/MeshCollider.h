// A triangle-mesh collider for static level geometry (on a body it only works kinematically).
#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace dw {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Mesh) {}

    // Shares the mesh's triangles.
    void SetMesh(const MeshRef& mesh);
    // Copies raw triangles: positions in the object's local space, three indices per triangle.
    void SetTriangles(std::vector<Vec3> positions, std::vector<uint32_t> indices);

    // The triangles, or null when none were given. Indices out of range are skipped when built.
    const MeshData* Data() const { return data_.get(); }

private:
    std::shared_ptr<const MeshData> data_;
};

}  // namespace dw
