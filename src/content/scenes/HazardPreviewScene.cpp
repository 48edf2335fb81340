// The hazards side by side under a raised camera. A train already runs mid-line (the line sends the
// next after its usual wait), the meteors fall every second and the blast light flashes again every
// 1.5 seconds so each can be seen at once.
#include "content/scenes/HazardPreviewScene.h"

#include "content/Palette.h"
#include "content/mesh/MeshBuilder.h"
#include "content/scenes/PreviewStage.h"
#include "content/world/HazardKit.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace dw {

namespace {

// Switches the blast light off and on again, for another flash.
class Reflash : public Behaviour {
public:
    GameObject* light = nullptr;
    void OnFirstFrame() override { InvokeRepeating(&Reflash::Flash, 0.2f, 1.5f); }
    void Flash() {
        light->SetActive(false);
        light->SetActive(true);
    }
};

}  // namespace

void HazardPreviewScene::Build(World& w) {
    using P = Palette;
    PreviewStage::Objects stage =
        PreviewStage::Build(w, {50, -35, 0}, {0, 11, -17}, {0, 1.2f, 1.5f}, P::kAsphalt);
    // Gravel beyond the lot, under the tunnels.
    Material gravel;
    gravel.color = {0.55f, 0.52f, 0.48f};
    GameObject* yard = w.CreateObject("Yard");
    yard->AddComponent<MeshRenderer>(MeshBuilder().Plane({0, -0.01f, 0}, {90, 60}, 3.0f).Build("Yard"),
                                     gravel);
    (void)stage;

    HazardKit::RailwayParts rail = HazardKit::Railway(w, {-12, 0, 8}, 90.0f, 19.0f, 2, 6.0f);
    GameObject* running = rail.trains[1];
    running->transform().SetPosition({-1.0f, 0, 8});
    running->SetActive(true);

    HazardKit::MeteorShower(w, {-1.5f, 0, -3.5f}, {3.5f, 2.0f}, 3, 0.8f);
    HazardKit::TennisLauncher(w, {-8.0f, 0, -3.0f}, 70.0f);
    HazardKit::Blender(w, {8.0f, 0, -3.5f}, 205.0f, 6);
    GameObject* blast = HazardKit::BlastLight(w, {-4.5f, 1.2f, -6.0f}, {1.0f, 0.7f, 0.35f, 1.0f}, 6.0f);
    w.CreateObject("Director")->AddComponent<Reflash>()->light = blast;
}

}  // namespace dw
