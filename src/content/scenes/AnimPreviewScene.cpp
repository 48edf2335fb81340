// Figures of the animation preview, each a rig, an animator and a PreviewFigure driver.
#include "content/scenes/AnimPreviewScene.h"

#include "content/demo/PreviewFigure.h"
#include "content/rig/BoneMesh.h"
#include "content/rig/HumanoidAnimations.h"
#include "content/rig/HumanoidRig.h"
#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/app/RunReport.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace dw {

namespace {
// Sets up a small lit stage and fills it from a table with one row per figure. A single loop turns
// each row into a rig, places it, picks the animation controller from the row's mode and hands
// that mode to a PreviewFigure driver. Build also registers a run report contributor once per
// process; it finds the shooter and the walker by name when a report is made, so it depends on
// those names staying as they are.
struct FigureRow {
    const char* name;
    PreviewFigure::Mode mode;
    Vec3 position;
    float heading;
    int weaponSet;  // -1: none
    HumanoidRig::Params look;
};

// Sets only the name, the two colours and the two proportions; other Params fields keep their
// defaults, which is why the zombie's skin is assigned separately after this call.
HumanoidRig::Params Look(const char* name, Color shirt, Color pants, float height = 1.0f,
                         float width = 1.0f) {
    HumanoidRig::Params p;
    p.name = name;
    p.shirt = shirt;
    p.pants = pants;
    p.height = height;
    p.shoulderWidth = width;
    return p;
}
}  // namespace

void AnimPreviewScene::Build(World& world) {
    // The settings are static and outlast a scene, so the reset has to come before this scene's
    // own ambient colour.
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.55f, 0.6f, 0.7f, 1};
    GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({55, -35, 0});
    auto* sunLight = sun->AddComponent<Light>();
    sunLight->type = LightType::Directional;
    sunLight->color = {1.0f, 0.95f, 0.85f, 1};
    sunLight->shadows = LightShadows::Hard;

    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = tags::kMainCamera;
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 4.5f, -8.5f});
    cam->transform().LookAt({0, 0.9f, 0});

    GameObject* ground = world.CreateObject("Ground");
    Material g;
    g.color = {0.35f, 0.55f, 0.3f};
    // The box runs from y = -0.1 to 0, so its top face is at the height the figures are placed on.
    ground->AddComponent<MeshRenderer>(BoneMesh::Box("Ground", {-8, -0.1f, -8}, {8, 0, 8}, {1, 1, 1}), g);

    HumanoidRig::Params zombieLook = Look("Zombie", {0.35f, 0.4f, 0.3f}, {0.3f, 0.25f, 0.2f}, 1.0f, 1.1f);
    zombieLook.skin = {0.55f, 0.75f, 0.45f};
    const FigureRow rows[] = {
        {"Walker",
         PreviewFigure::Mode::Walker,
         {0, 0, 0},
         0,
         -1,
         Look("Walker", {0.9f, 0.3f, 0.2f}, {0.2f, 0.2f, 0.5f})},
        {"Shooter",
         PreviewFigure::Mode::Shooter,
         {-1.2f, 0, -1.5f},
         0,
         1,
         Look("Shooter", {0.2f, 0.45f, 0.85f}, {0.25f, 0.25f, 0.3f})},
        {"Dancer",
         PreviewFigure::Mode::Dancer,
         {1.4f, 0, -1.5f},
         0,
         -1,
         Look("Dancer", {0.95f, 0.8f, 0.2f}, {0.5f, 0.2f, 0.6f}, 0.9f)},
        {"Zombie", PreviewFigure::Mode::Zombie, {0, 0, 0}, 0, -1, zombieLook},
    };
    for (const FigureRow& row : rows) {
        GameObject* fig = HumanoidRig::Build(world, row.look);
        fig->transform().SetPosition(row.position);
        fig->transform().SetEulerAngles({0, row.heading, 0});
        auto* anim = fig->AddComponent<Animator>();
        const bool zombie = row.mode == PreviewFigure::Mode::Zombie;
        // Zombie and Dancer have controllers of their own; Walker and Shooter both fall through to
        // the hero's.
        anim->SetController(zombie                                    ? HumanoidAnimations::Zombie(false)
                            : row.mode == PreviewFigure::Mode::Dancer ? HumanoidAnimations::ShopFigure()
                                                                      : HumanoidAnimations::Hero());
        // Only the shooter's row names a set (1); the -1 rows skip the call.
        if (row.weaponSet >= 0) anim->SetAnimationSet(HumanoidAnimations::WeaponSet(row.weaponSet));
        auto* driver = fig->AddComponent<PreviewFigure>();
        driver->mode = row.mode;
        // The zombie and the walker are both placed at the origin; the zombie gets the larger
        // radius, 3.2 against 2.2, and half the speed.
        driver->radius = zombie ? 3.2f : 2.2f;
        driver->speed = zombie ? 0.8f : 1.6f;
    }

    // Build can run again with the scene, while the flag lives as long as the process, so the
    // report gets one contributor and not one per load.
    static bool reportRegistered = false;
    if (!reportRegistered) {
        reportRegistered = true;
        RunReport::AddContributor([](RunReport& r) {
            // The contributor captures nothing and looks up the current world at report time, so
            // it holds no pointer into a world that is gone. Without a world or either figure it
            // adds no fields.
            if (!World::HasCurrent()) return;
            GameObject* shooter = World::Current().Find("Shooter");
            GameObject* walker = World::Current().Find("Walker");
            if (!shooter || !walker) return;
            r.SetNumber("preview_shots", shooter->GetComponent<PreviewFigure>()->shots);
            r.SetNumber("preview_walker_forward", walker->GetComponent<Animator>()->GetFloat("Forward"));
        });
    }
}

}  // namespace dw
