#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace dw {

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) return {transform().Position(), Vec3(0)};
    return mesh->LocalBounds().Transformed(transform().LocalToWorld());
}

}  // namespace dw
