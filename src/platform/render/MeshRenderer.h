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
    // The mesh's box in the object's space (the mesh's own box placed by meshPlacement).
    Bounds LocalBounds() const;
    Mat4 MeshToWorld() const;

    MeshRef mesh;
    Material material;
    // Where the mesh sits in the object's space: a shared unit mesh scaled and moved to one part of a
    // figure, so figures of every size draw from the same few meshes in one batch.
    Mat4 meshPlacement{1.0f};
    // With alpha above 0, an opaque mesh shows where something nearer hides it, as a flat veil of this
    // colour over what hides it (the hero behind a roof). Alpha 0: hidden as usual.
    Color occludedTint{0, 0, 0, 0};
};

}  // namespace dw
