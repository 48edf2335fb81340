// Gun display meshes.
#include "content/menu/GunModel.h"

#include "content/Palette.h"
#include "content/mesh/MeshBuilder.h"

namespace dw {

// Coloured boxes are added to one builder and come out as a single mesh. Sizes and offsets along
// the gun mostly scale with `length`, while heights and depths are fixed.
MeshRef GunModel::Build(const char* name, float length, const Color& body) {
    MeshBuilder mb;
    const float bodyLen = length * 0.55f;
    mb.SetColor(body).Box({0, 0, 0}, {bodyLen, 0.07f, 0.05f});
    mb.SetColor(Palette::kMetal)
        .Box({bodyLen * 0.5f + length * 0.2f, 0.01f, 0}, {length * 0.4f, 0.03f, 0.03f});
    mb.SetColor(Palette::kBlack).Box({-bodyLen * 0.3f, -0.07f, 0}, {0.05f, 0.12f, 0.04f});
    // Only guns longer than 0.45 get the second block underneath and the one behind the body.
    if (length > 0.45f) {
        mb.SetColor(Palette::kBlack).Box({bodyLen * 0.1f, -0.08f, 0}, {0.05f, 0.11f, 0.035f});
        mb.SetColor(body).Box({-bodyLen * 0.5f - length * 0.1f, -0.01f, 0}, {length * 0.2f, 0.06f, 0.04f});
    }
    return mb.Build(name);
}

}  // namespace dw
