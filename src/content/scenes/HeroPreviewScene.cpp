// Hero preview: ground, sun, a camera in front, and every hero with its pistol standing in a grid.
#include "content/scenes/HeroPreviewScene.h"

#include "content/Palette.h"
#include "content/heroes/HeroKinds.h"
#include "content/heroes/HeroPistol.h"
#include "content/mesh/MeshBuilder.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace dw {

void HeroPreviewScene::Build(World& w) {
    using P = Palette;
    RenderSettings::Reset();
    RenderSettings::ambientLight = P::kSkyAmbient;
    RenderSettings::fogColor = P::kSky;

    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, 150, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = P::kSun;
    light->shadows = LightShadows::Hard;

    GameObject* camObj = w.CreateObject("Main Camera");
    camObj->tag = tags::kMainCamera;
    camObj->transform().SetPosition({0, 2.6f, -4.2f});
    camObj->transform().LookAt({0, 0.3f, 1.0f});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 50.0f;
    cam->clearColor = P::kSky;

    GameObject* ground = w.CreateObject("Ground");
    Material gm;
    gm.color = P::kSidewalk;
    ground->AddComponent<MeshRenderer>(
        MeshBuilder().SetColor({1, 1, 1, 1}).Plane({0, 0, 0}, {30, 30}, 2.0f).Build("Ground"), gm);
    ground->AddComponent<BoxCollider>(Vec3(30, 1, 30), Vec3(0, -0.5f, 0));

    constexpr int kPerRow = 8;
    constexpr float kSpacing = 0.85f;
    for (int i = 0; i < HeroKinds::kCount; ++i) {
        const int row = i / kPerRow, col = i % kPerRow;
        const Vec3 at{(static_cast<float>(col) - (kPerRow - 1) * 0.5f) * kSpacing, 0,
                      static_cast<float>(row) * 1.1f};
        GameObject* hero =
            w.Instantiate(HeroKinds::TemplateFor(HeroKinds::At(i).name), at, EulerToQuat({0, 180, 0}));
        HeroPistol::Arm(w, *hero);
    }
}

}  // namespace dw
