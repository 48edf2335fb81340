/*
 * Derives a mesh's boxes and matrix by applying meshPlacement first and the object's transform
 * second.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace dw {

Bounds MeshRenderer::WorldBounds() const {
    // Without a mesh, the box shrinks to a point at the object.
    if (!mesh) return {transform().Position(), Vec3(0)};
    return mesh->LocalBounds().Transformed(MeshToWorld());
}

Mat4 MeshRenderer::MeshToWorld() const {
    return transform().LocalToWorld() * meshPlacement;
}

Bounds MeshRenderer::LocalBounds() const {
    if (!mesh) return {};
    return mesh->LocalBounds().Transformed(meshPlacement);
}

}  // namespace dw
