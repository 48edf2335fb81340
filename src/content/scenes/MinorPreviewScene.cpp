// The minor enemies and a bystander side by side under a close camera. A stand-in hero beside the
// bystander keeps its bubble open; the bystander hides on its first frame as it does in a map, so
// the preview shows it again at once.
#include "content/scenes/MinorPreviewScene.h"

#include "content/Palette.h"
#include "content/enemies/MinorTemplates.h"
#include "content/mesh/MeshBuilder.h"
#include "enemies/LookAtMe.h"
#include "match/Tags.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace dw {

namespace {

// Shows the bystander's part once its first frame has hidden it.
class ShowBystander : public Behaviour {
public:
    LookAtMe* look = nullptr;
    void OnFrame() override {
        if (look && look->Me && !look->Me->gameObject().ActiveSelf()) look->TurnOn();
    }
};

}  // namespace

void MinorPreviewScene::Build(World& w) {
    using P = Palette;
    RenderSettings::Reset();
    RenderSettings::ambientLight = P::kSkyAmbient;
    RenderSettings::fogColor = P::kSky;

    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({55, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = P::kSun;
    light->shadows = LightShadows::Hard;

    GameObject* camObj = w.CreateObject("Main Camera");
    camObj->tag = tags::kMainCamera;
    camObj->transform().SetPosition({0, 3.2f, -5.4f});
    camObj->transform().LookAt({0, 1.1f, 0.8f});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 50.0f;
    cam->clearColor = P::kSky;

    GameObject* ground = w.CreateObject("Ground");
    Material gm;
    gm.color = P::kAsphalt;
    ground->AddComponent<MeshRenderer>(
        MeshBuilder().SetColor({1, 1, 1, 1}).Plane({0, 0, 0}, {30, 30}, 2.0f).Build("Ground"), gm);
    ground->AddComponent<BoxCollider>(Vec3(30, 1, 30), Vec3(0, -0.5f, 0));

    GameObject* hero = w.CreateObject("HeroStandIn");
    hero->tag = tags::kPlayer;
    hero->transform().SetPosition({2.2f, 0, -0.9f});

    MinorTemplates::Saucer(w, {-1.6f, 2.6f, 1.4f});
    MinorTemplates::SimpleEnemy(w, {-0.3f, 0, -0.6f}, 200.0f);
    MinorTemplates::Fly(w, {0.6f, 0.9f, -1.2f});
    GameObject* b = MinorTemplates::Bystander(w, {1.5f, 0, 0.6f}, 180.0f, 2);
    w.CreateObject("Director")->AddComponent<ShowBystander>()->look = b->GetComponent<LookAtMe>();
}

}  // namespace dw
