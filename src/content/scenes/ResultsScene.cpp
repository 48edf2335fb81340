// The results screen's stage, lights, camera, launch templates, count-up texts and result panel.
#include "content/scenes/ResultsScene.h"

#include <memory>
#include <vector>

#include "content/Palette.h"
#include "content/ProgressRecord.h"
#include "content/audio/SoundSet.h"
#include "content/enemies/ZombieKinds.h"
#include "content/menu/LoadingScreen.h"
#include "content/mesh/MeshBuilder.h"
#include "content/scenes/ResultsSceneButtons.h"
#include "content/tex/TextureFactory.h"
#include "content/world/SpinLimit.h"
#include "match/Counter.h"
#include "match/Tags.h"
#include "match/ZombieShooter.h"
#include "menu/UIControl.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dw {

namespace {

// The stage: a floor the bodies land on, a back wall and two side walls that keep them in view. The
// floor is 2 units deep: a thin coin pressed into a heap of bodies sinks through a thin slab.
constexpr float kStageHalfWidth = 3.2f;
constexpr float kStageDepth = 3.0f;  // from z = 0 to the back wall
// Inside the left wall, whose inner face is at x -3.2, and 0.7 above the floor's top at y 0;
// kLaunchForce's positive x and z then send bodies right and towards the back wall.
constexpr Vec3 kShooterPos{-2.2f, 0.7f, 0.9f};
constexpr Vec3 kCameraPos{-0.2f, 1.35f, -1.9f};
constexpr Vec3 kCameraTarget{-0.85f, 0.45f, 1.4f};

constexpr Color kStageFloor{0.55f, 0.42f, 0.36f};
constexpr Color kStageWall{0.30f, 0.24f, 0.40f};
constexpr Color kPanel{0.06f, 0.06f, 0.09f, 0.78f};
constexpr Color kLabel{0.80f, 0.82f, 0.90f, 1};
constexpr Color kGold{1.00f, 0.84f, 0.25f, 1};
constexpr Color kReplay{0.20f, 0.62f, 0.30f, 1};
constexpr Color kMenu{0.25f, 0.40f, 0.75f, 1};

// One row of the statistics column. Panels are 124 high and their tops 140 apart, which leaves
// gaps of 16. kWaves and kTime share the top -320, so only one of the two may be active at a time.
struct StatRow {
    const char* name;   // panel object name
    const char* label;  // shown above the value
    const char* initial;
    Color valueColor;
    float y;  // panel top, reference pixels below the canvas top
};
constexpr StatRow kKills{"KillPanel", "KILLS", "0", {1, 1, 1, 1}, -40};
constexpr StatRow kCoins{"CoinPanel", "COINS", "0", kGold, -180};
constexpr StatRow kWaves{"WavePanel", "WAVES", "0", {1, 1, 1, 1}, -320};
constexpr StatRow kTime{"TimePanel", "TIME SURVIVED", "00:00", {1, 1, 1, 1}, -320};
constexpr Vec2 kPanelSize{340, 124};

// Builds the set in world coordinates: the floor's top is at y 0, the side walls' inner faces at x
// -3.2 and 3.2, and the back wall's front face at z 3. The side towards the camera has no wall.
// Reset comes first, because it would otherwise undo the ambient light and the fog switch.
void BuildStage(World& w) {
    RenderSettings::Reset();
    RenderSettings::ambientLight = {0.42f, 0.38f, 0.52f, 1};
    RenderSettings::fog = false;

    GameObject* stage = w.CreateObject("Stage");
    struct Slab {
        const char* name;
        Vec3 center, size;
        Color color;
    };
    const float wide = 2 * kStageHalfWidth;
    // The outer sizes overlap on purpose: the floor is 6.4 + 2 = 8.4 wide and runs from z -3 to 4,
    // so it reaches under all three walls and past the camera at z -1.9, leaving no gap at the
    // seams.
    const Slab slabs[] = {
        {"Floor", {0, -1.0f, kStageDepth * 0.5f - 1.0f}, {wide + 2, 2.0f, kStageDepth + 4}, kStageFloor},
        {"BackWall", {0, 2.0f, kStageDepth + 0.1f}, {wide + 2, 4.0f, 0.2f}, kStageWall},
        {"WallLeft",
         {-kStageHalfWidth - 0.1f, 2.0f, kStageDepth * 0.5f},
         {0.2f, 4.0f, kStageDepth + 2},
         kStageWall},
        {"WallRight",
         {kStageHalfWidth + 0.1f, 2.0f, kStageDepth * 0.5f},
         {0.2f, 4.0f, kStageDepth + 2},
         kStageWall},
    };
    // Boards on the floor, rough plaster on the walls.
    const TextureRef boards =
        TextureFactory::Noise("ResultsBoards", 64, {0.82f, 0.8f, 0.78f}, {1, 1, 1}, 16, 7);
    // Mesh and collider are both centred on the object's origin and take the same size, so
    // SetPosition moves them together and what is seen matches what the bodies hit. The four slabs
    // share one near-white texture; their colour comes from the mesh.
    for (const Slab& s : slabs) {
        GameObject* o = w.CreateObject(s.name, stage);
        o->transform().SetPosition(s.center);
        MeshBuilder mb;
        mb.SetUvScale(0.8f).SetColor(s.color).Box({0, 0, 0}, s.size);
        Material m;
        m.mainTexture = boards;
        o->AddComponent<MeshRenderer>(mb.Build(std::string("Results") + s.name), m);
        o->AddComponent<BoxCollider>(s.size);
    }
    // Key light from above the camera, two coloured side lights and a warm fill near the floor.
    GameObject* key = w.CreateObject("KeyLight");
    key->transform().SetEulerAngles({55, 20, 0});
    Light* k = key->AddComponent<Light>();
    k->type = LightType::Directional;
    k->color = {1.0f, 0.93f, 0.82f, 1};
    k->intensity = 0.9f;
    k->shadows = LightShadows::Hard;
    struct Lamp {
        const char* name;
        Vec3 pos;
        Color color;
        float intensity, range;
    };
    constexpr Lamp kLamps[] = {
        {"SpotMagenta", {-2.6f, 2.6f, 0.4f}, {1.0f, 0.35f, 0.75f, 1}, 1.4f, 6.0f},
        {"SpotCyan", {2.8f, 2.6f, 0.6f}, {0.35f, 0.8f, 1.0f, 1}, 1.4f, 6.0f},
        {"Fill", {0.3f, 0.5f, -1.2f}, Palette::kLamp, 0.8f, 4.0f},
    };
    // The lamps set no type and no shadows and so keep Light's defaults for both; of the lights
    // here, only the key light asks for shadows.
    for (const Lamp& l : kLamps) {
        GameObject* o = w.CreateObject(l.name);
        o->transform().SetPosition(l.pos);
        Light* light = o->AddComponent<Light>();
        light->color = l.color;
        light->intensity = l.intensity;
        light->range = l.range;
    }
}

void BuildCamera(World& w) {
    GameObject* o = w.CreateObject("ResultsCamera");
    o->tag = tags::kMainCamera;
    o->transform().SetPosition(kCameraPos);
    o->transform().LookAt(kCameraTarget);
    Camera* c = o->AddComponent<Camera>();
    c->fieldOfView = 50.0f;
    c->nearClip = 0.1f;
    c->clearColor = {0.07f, 0.06f, 0.10f, 1};
}

// A gold coin standing on its edge, with a body the launch pushes and spins.
TemplateRef LaunchCoin() {
    // The static keeps the template alive after the return, so the address handed out stays valid
    // and each call gives the same one. The lambda builds a fresh coin in whatever world it is
    // passed, so it must not hold on to objects of an earlier world.
    static const Template t("ResultsCoin", [](World& w) {
        GameObject* o = w.CreateObject("FlungCoin");
        // Built on the first coin and shared by later ones, so a stream of coins does not build a
        // mesh each time.
        static const MeshRef mesh = [] {
            MeshBuilder mb;
            // The turn of 90 degrees about x lays the cylinder's axis along z. The box collider
            // below follows from it: radius 0.09 gives 0.18 in x and y, and the thickness 0.025
            // lies in z. Change them together.
            mb.SetColor({1, 1, 1, 1}).Place({0, 0, 0}, {90, 0, 0}).Cylinder({0, 0, 0}, 0.09f, 0.025f, 16);
            return mb.Build("ResultsCoin");
        }();
        Material m;
        m.color = Palette::kCoin;
        m.emission = {0.25f, 0.18f, 0.0f, 1};
        o->AddComponent<MeshRenderer>(mesh, m);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(ResultsScene::kCoinMass);
        rb->SetAngularDrag(0.3f);
        o->AddComponent<SpinLimit>();
        o->AddComponent<BoxCollider>(Vec3(0.18f, 0.18f, 0.025f));
        return o;
    });
    return &t;
}

// Positions count from the anchor with y upwards. Anchor and pivot are fractions of the parent and
// of the rect itself, so {0, 1} is the top left corner and {1, 0} the bottom right. Insets from
// the top or the right are therefore negative.
GameObject* Rect(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                 Vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, pivot, pos, size);
    return o;
}

// The pivot is fixed at the centre, so pos is where the middle of the text box goes, whatever the
// anchor.
Text* Label(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const char* text, float fontSize, Color color, TextAlign align = TextAlign::MiddleCenter) {
    Text* t = Rect(w, name, parent, anchor, {0.5f, 0.5f}, pos, size)->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    return t;
}

// A dark panel at the left of the screen with a label and a value text; returns the value text.
Text* StatPanel(World& w, GameObject* canvas, const StatRow& row, const char* valueName) {
    // In the 124-high panel the label box covers 6 to 42 below the top and the value box 44 to
    // 116, so they miss each other by 2. A larger size for either needs new offsets.
    GameObject* panel = Rect(w, row.name, canvas, {0, 1}, {0, 1}, {40, row.y}, kPanelSize);
    panel->AddComponent<Image>()->color = kPanel;
    Label(w, "Label", panel, {0.5f, 1}, {0, -24}, {kPanelSize.x, 36}, row.label, 26, kLabel);
    return Label(w, valueName, panel, {0.5f, 0}, {0, 44}, {kPanelSize.x, 72}, row.initial, 64,
                 row.valueColor);
}

// The image is the button's coloured face, and the label spans all of it. The caller binds onClick
// on the returned button.
Button* MakeButton(World& w, const char* name, GameObject* parent, Vec2 pos, const char* label, Color c) {
    GameObject* o = Rect(w, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {230, 84});
    o->AddComponent<Image>()->color = c;
    Button* b = o->AddComponent<Button>();
    Label(w, "Label", o, {0.5f, 0.5f}, {0, 0}, {230, 84}, label, 34, {1, 1, 1, 1});
    return b;
}

// "Hidden" keeps the buttons off; the bool "PopIn" moves to "PopIn", which shows them and scales
// them up past full size and back.
ControllerRef PopInController() {
    // Built once and shared by each results screen opened in this process. The clips address their
    // target by the name "Buttons", so it must match the child that BuildUi creates under the
    // animated panel.
    static const ControllerRef c = [] {
        auto hidden = std::make_shared<AnimationClip>("PanelHidden", 0.1f, false);
        hidden->Active("Buttons", 0.0f, false).Scale("Buttons", 0.0f, Vec3(0.0f));
        auto pop = std::make_shared<AnimationClip>("PanelPopIn", 0.35f, false);
        // The object goes active at time 0 together with scale 0, so it cannot flash at full size
        // first. It then grows to 1.12 at 0.22 s and settles at 1 at 0.35 s.
        pop->Active("Buttons", 0.0f, true)
            .Scale("Buttons", 0.0f, Vec3(0.0f))
            .Scale("Buttons", 0.22f, Vec3(1.12f, 1.12f, 1))
            .Scale("Buttons", 0.35f, Vec3(1, 1, 1));
        auto ctrl = std::make_shared<AnimatorController>("ResultPanel");
        ctrl->Param("PopIn", AnimParamType::Bool);
        const int h = ctrl->AddState("Hidden", hidden);
        const int p = ctrl->AddState("PopIn", pop);
        // This is the only transition, so clearing the bool later does not hide the buttons again.
        ctrl->AddTransition(h, p, 0.0f).If("PopIn");
        return ctrl;
    }();
    return c;
}

// Carries what BuildUi creates over to BuildShooter, which hands it to the Counter. The pointers
// do not own anything; the objects belong to the world.
struct Ui {
    Text *kills, *coins, *waves, *time;
    Animator* panel;
};

// Creates both the waves and the time panel, since the kind of match is not looked at here, and
// leaves the time panel off.
Ui BuildUi(World& w) {
    GameObject* canvas = w.CreateObject("ResultsCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();

    Ui ui{};
    ui.kills = StatPanel(w, canvas, kKills, "KillText");
    ui.coins = StatPanel(w, canvas, kCoins, "CoinText");
    ui.waves = StatPanel(w, canvas, kWaves, "WaveText");
    ui.time = StatPanel(w, canvas, kTime, "TimeText");
    // The parent of the value text is its whole panel, so the label and the dark backing go off
    // along with the number.
    ui.time->gameObject().Parent()->SetActive(false);  // shown instead of the waves after endless matches

    // The result panel sits at the bottom right; its buttons pop in when the count-up is done.
    GameObject* panel = Rect(w, "ResultPanel", canvas, {1, 0}, {1, 0}, {-40, 40}, {520, 120});
    // The buttons get an object of their own because the Animator and the click handlers sit on
    // the panel, which has to stay active while the buttons are off. In the 520-wide rect they
    // cover -245 to -15 and 15 to 245, leaving 30 between them.
    GameObject* buttons = Rect(w, "Buttons", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 120});
    // Off from the start, so the buttons do not depend on the animator's first update to be
    // hidden.
    buttons->SetActive(false);
    auto* nav = panel->AddComponent<ResultsSceneButtons>();
    nav->loading = LoadingScreen::Build(w);
    MakeButton(w, "Replay", buttons, {-130, 0}, "REPLAY", kReplay)
        ->onClick.Bind(nav, &ResultsSceneButtons::Replay);
    MakeButton(w, "Menu", buttons, {130, 0}, "MENU", kMenu)->onClick.Bind(nav, &ResultsSceneButtons::Menu);
    ui.panel = panel->AddComponent<Animator>();
    ui.panel->SetController(PopInController());
    return ui;
}

// Puts the shooter and the counter on one object and fills their public fields. The texts and the
// animator in ui must already exist, because the pointers are copied here.
void BuildShooter(World& w, const Ui& ui) {
    GameObject* o = w.CreateObject("Shooter");
    o->transform().SetPosition(kShooterPos);
    o->AddComponent<AudioSource>()->clip = SoundSet::Game().Get("Click");
    ZombieShooter* shooter = o->AddComponent<ZombieShooter>();
    // Takes one ragdoll template per zombie kind, in index order, so a kind added to ZombieKinds
    // joins the launches without a change here.
    for (int i = 0; i < ZombieKinds::kCount; ++i)
        shooter->zombie.push_back(ZombieKinds::RagdollFor(ZombieKinds::At(i).name));
    shooter->coin = LaunchCoin();
    shooter->force = ResultsScene::kLaunchForce;
    Counter* counter = o->AddComponent<Counter>();
    counter->killText = ui.kills;
    counter->coinText = ui.coins;
    counter->waveText = ui.waves;
    counter->timeText = ui.time;
    counter->fallPoint = ResultsScene::kFallPoint;
    counter->uiAnim = ui.panel;
}

}  // namespace

// BuildUi runs as an argument and so completes before BuildShooter starts, which needs its texts
// and animator.
void ResultsScene::Build(World& w) {
    ProgressRecord::Ensure(w);
    BuildStage(w);
    BuildCamera(w);
    BuildShooter(w, BuildUi(w));
}

}  // namespace dw
