// The minor enemies and a bystander side by side under a close camera. A stand-in hero beside the
// bystander keeps its bubble open; the bystander hides on its first frame as it does in a map, so
// the preview shows it again at once.
#include "content/scenes/MinorPreviewScene.h"

#include "content/Palette.h"
#include "content/enemies/MinorTemplates.h"
#include "content/mesh/MeshBuilder.h"
#include "content/scenes/PreviewStage.h"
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
    PreviewStage::Build(w, {55, -30, 0}, {0, 3.2f, -5.4f}, {0, 1.1f, 0.8f}, P::kAsphalt);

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
