// Draws a mesh with a material at its object's transform.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace dw {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef m, const Material& mat) : mesh(std::move(m)), material(mat) {}
    Bounds WorldBounds() const override;

    MeshRef mesh;
    Material material;
};

}  // namespace dw
