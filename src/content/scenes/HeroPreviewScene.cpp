// Hero preview: ground, sun, a camera in front, and every hero with its pistol standing in a grid.
#include "content/scenes/HeroPreviewScene.h"

#include "content/Palette.h"
#include "content/heroes/HeroKinds.h"
#include "content/heroes/HeroPistol.h"
#include "content/mesh/MeshBuilder.h"
#include "content/scenes/PreviewStage.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace dw {

// Builds the shared preview stage, then walks the hero list by index, turning each index into a
// grid cell, instantiating that hero's template there and arming it with a pistol.
void HeroPreviewScene::Build(World& w) {
    using P = Palette;
    PreviewStage::Build(w, {50, 150, 0}, {0, 2.6f, -4.2f}, {0, 0.3f, 1.0f}, P::kSidewalk);

    constexpr int kPerRow = 8;
    constexpr float kSpacing = 0.85f;
    for (int i = 0; i < HeroKinds::kCount; ++i) {
        const int row = i / kPerRow, col = i % kPerRow;
        // Columns are centred on x = 0 and rows step back along z. Index 9 is row 1, column 1: x =
        // (1 - 3.5) * 0.85 = -2.125 and z = 1.1.
        const Vec3 at{(static_cast<float>(col) - (kPerRow - 1) * 0.5f) * kSpacing, 0,
                      static_cast<float>(row) * 1.1f};
        // Turned half round to face the camera at negative z.
        GameObject* hero =
            w.Instantiate(HeroKinds::TemplateFor(HeroKinds::At(i).name), at, EulerToQuat({0, 180, 0}));
        HeroPistol::Arm(w, *hero);
    }
}

}  // namespace dw
