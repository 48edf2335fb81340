// Zombie preview: ground with a small navigation mesh, light, a close camera, the world canvas of the bars,
// the driver's designer values, and the twelve kinds in a row facing the camera.
#include "content/scenes/ZombiePreviewScene.h"

#include "content/Palette.h"
#include "content/demo/ZombiePreviewDirector.h"
#include "content/enemies/ZombieKinds.h"
#include "content/mesh/MeshBuilder.h"
#include "content/scenes/PreviewStage.h"
#include "enemies/RagZomControl.h"
#include "match/GameLogic.h"
#include "match/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "player/FollowCam.h"
#include "player/PlayerScript.h"

namespace dw {

void ZombiePreviewScene::Build(World& w) {
    using P = Palette;
    const PreviewStage::Objects stage =
        PreviewStage::Build(w, {55, -30, 0}, {0, 2.0f, -4.6f}, {0, 0.5f, 0.6f}, P::kAsphalt);
    GameObject* ground = stage.ground;
    GameObject* camObj = stage.camera;
    // A small navigation mesh puts the zombies' agents on the ground; the hero stands too far off it
    // for a destination, so the row stays where it is placed.
    auto* surface = ground->AddComponent<NavMeshSurface>();
    surface->settings.agentRadius = 0.2f;
    surface->settings.agentHeight = 0.8f;
    surface->settings.agentMaxClimb = 0.2f;
    surface->settings.cellSize = 0.15f;
    surface->settings.cellHeight = 0.05f;

    // The hero stands far behind the camera, so nobody attacks or shoots.
    GameObject* hero = w.CreateObject("Hero");
    hero->tag = tags::kPlayer;
    hero->transform().SetPosition({0, 0, -40});
    hero->AddComponent<PlayerScript>();

    GameObject* rig = w.CreateObject(tags::kCamBox);
    rig->tag = tags::kCamBox;
    rig->AddComponent<AudioSource>();
    rig->AddComponent<FollowCam>();

    GameObject* wc = w.CreateObject("EnemyWorldCanvas");
    wc->tag = tags::kWCanvas;
    wc->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    // The bars face the camera; turning the canvas each frame is the atmosphere code's job.
    wc->transform().SetRotation(camObj->transform().Rotation());

    GameObject* d = w.CreateObject(tags::kGameController);
    d->tag = tags::kGameController;
    GameLogic* g = d->AddComponent<GameLogic>();
    g->activated = false;
    g->waveLength = 100;
    g->enemyHealthBar = ZombieKinds::HealthBar();
    g->whiteTexture = ZombieKinds::WhiteTexture();

    auto* director = w.CreateObject("Director")->AddComponent<ZombiePreviewDirector>();
    for (int i = 0; i < ZombieKinds::kCount; ++i) {
        const int row = i / 6, col = i % 6;
        const Vec3 at{(static_cast<float>(col) - 2.5f) * 0.85f, 0, 0.4f + 1.3f * static_cast<float>(row)};
        GameObject* z =
            w.Instantiate(ZombieKinds::TemplateFor(ZombieKinds::At(i).name), at, EulerToQuat({0, 180, 0}));
        director->zombies.push_back(z->GetComponent<RagZomControl>());
    }
}

}  // namespace dw
