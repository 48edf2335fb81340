// The first map's layout, HUD, camera rig, pools and match driver, each built by its own step.
#include "content/scenes/Map1Scene.h"

#include "content/Palette.h"
#include "content/enemies/ZombieKinds.h"
#include "content/mesh/MeshBuilder.h"
#include "content/rig/HumanoidAnimations.h"
#include "content/rig/HumanoidRig.h"
#include "content/tex/TextureFactory.h"
#include "content/world/PickupTemplates.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "match/ZombiePlan.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FollowCam.h"
#include "player/PlayerScript.h"

#include <string>

namespace dw {

namespace {

// The ground's top is the drop height, where pickups come to rest.
constexpr float kGroundY = GameLogic::kDropHeight;
constexpr float kHalfSize = 30.0f;  // the block spans -30..30 on x and z inside its walls

struct Block {
    const char* name;
    Vec3 center;  // on the ground plane (y is added from kGroundY)
    Vec3 size;    // width, height, depth
    Color wall;   // facade colour (walls use concrete)
    bool windows; // a building with a window facade
};
// Buildings around a central square; the streets are the gaps between them. Meshes and static
// colliders are attached to these at integration, and the navigation mesh is baked from them.
constexpr Block kBlocks[] = {
    {"WallNorth", {0, 0, kHalfSize + 0.5f}, {2 * kHalfSize + 2, 4, 1}, Palette::kCurb, false},
    {"WallSouth", {0, 0, -kHalfSize - 0.5f}, {2 * kHalfSize + 2, 4, 1}, Palette::kCurb, false},
    {"WallEast", {kHalfSize + 0.5f, 0, 0}, {1, 4, 2 * kHalfSize}, Palette::kCurb, false},
    {"WallWest", {-kHalfSize - 0.5f, 0, 0}, {1, 4, 2 * kHalfSize}, Palette::kCurb, false},
    {"ShopNE", {17, 0, 17}, {12, 8, 12}, Palette::kBrick, true},
    {"FlatsNW", {-17, 0, 17}, {12, 14, 12}, Palette::kTeal, true},
    {"OfficeSE", {17, 0, -17}, {12, 18, 12}, Palette::kSlate, true},
    {"GarageSW", {-17, 0, -17}, {12, 6, 12}, Palette::kSand, true},
    {"KioskSquare", {6, 0, 5}, {2, 2.5f, 2}, Palette::kAwningRed, false},
};

// Spawn points along the walls, in the streets (local to the driver, which sits at the centre).
constexpr Vec3 kSpawnPoints[] = {
    {0, 0, 27}, {-27, 0, 0}, {27, 0, 0}, {0, 0, -27}, {-27, 0, 27}, {27, 0, 27},
    {-27, 0, -27}, {27, 0, -27}, {-8, 0, 27}, {8, 0, -27},
};
constexpr Vec3 kHeroStarts[] = {{0, 0, 0}, {-4, 0, 3}, {4, 0, -3}};

// Pool amounts of this map, by pool name; the wave-1 kinds are deep enough for a whole wave alive.
struct PoolAmount {
    const char* kind;
    int amount;
};
constexpr PoolAmount kZombieAmounts[] = {
    {"runner", 6}, {"popo", 6}, {"builder", 6}, {"simple", 12}, {"punk", 6}, {"giant", 4},
    {"citizen", 12}, {"emo", 6}, {"beard", 12}, {"nerd", 6}, {"cool", 6}, {"sheriff", 6},
};
constexpr int kPowerUpsEach = 3;

Vec3 OnGround(const Vec3& p) { return {p.x, kGroundY + p.y, p.z}; }

struct Hud {
    GameObject* canvas = nullptr;
    Text *kills = nullptr, *wave = nullptr, *remain = nullptr, *timer = nullptr;
};

Material Textured(const TextureRef& t) {
    Material m;
    m.mainTexture = t;
    return m;
}

// Sun, sky and fog of a clear day.
void BuildAtmosphere(World& w) {
    RenderSettings::Reset();
    RenderSettings::ambientLight = Palette::kSkyAmbient;
    RenderSettings::fogColor = Palette::kSky;
    RenderSettings::fogStartDistance = 40.0f;
    RenderSettings::fogEndDistance = 120.0f;
    GameObject* sun = w.CreateObject("Sun");
    sun->transform().SetEulerAngles({58, -40, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Palette::kSun;
    light->intensity = 0.95f;
    light->shadows = LightShadows::Hard;
}

// Ground, walls and buildings: each a mesh, a static box collider and a navigation role, so the
// navigation mesh is baked from the same blocks the player sees and bumps into.
void BuildLayout(World& w) {
    GameObject* city = w.CreateObject("City");
    NavMeshSurface* surface = city->AddComponent<NavMeshSurface>();
    surface->settings.agentRadius = 0.35f;
    surface->settings.agentHeight = 1.8f;

    const float span = 2 * kHalfSize + 2;
    GameObject* ground = w.CreateObject("Ground", city);
    ground->transform().SetPosition({0, kGroundY, 0});
    const auto asphalt = TextureFactory::Noise("MapAsphalt", 128, {0.82f, 0.82f, 0.84f}, {1, 1, 1}, 32, 3);
    MeshBuilder gm;
    gm.SetUvScale(0.25f).SetColor(Palette::kAsphalt).Plane({0, 0, 0}, {span, span}, 4.0f);
    // The square: paving in the middle, lane markings on the streets around it.
    gm.SetColor(Lerp(Palette::kSidewalk, Palette::kAsphalt, 0.45f)).Box({0, 0.02f, 0}, {14, 0.04f, 14});
    gm.SetColor(Palette::kRoadLine);
    for (int i = -5; i <= 5; ++i) {
        if (i >= -1 && i <= 1) continue;
        gm.Box({i * 5.0f, 0.01f, 0}, {2.2f, 0.02f, 0.25f});
        gm.Box({0, 0.01f, i * 5.0f}, {0.25f, 0.02f, 2.2f});
    }
    ground->AddComponent<MeshRenderer>(gm.Build("MapGround"), Textured(asphalt))->castShadows = false;
    ground->AddComponent<BoxCollider>(Vec3(span, 1, span), Vec3(0, -0.5f, 0));
    ground->AddComponent<NavMeshModifier>(NavArea::Walkable);

    const auto facade = TextureFactory::Windows("MapFacade", 64, {1, 1, 1}, Palette::kGlass, Palette::kCream);
    const auto plain = TextureFactory::Noise("MapConcrete", 64, {0.9f, 0.9f, 0.9f}, {1, 1, 1}, 8, 5);
    for (const Block& b : kBlocks) {
        GameObject* o = w.CreateObject(b.name, city);
        o->transform().SetPosition(OnGround({b.center.x, 0, b.center.z}));
        MeshBuilder mb;
        mb.SetUvScale(b.windows ? 0.25f : 0.5f).SetColor(b.wall).Box({0, b.size.y * 0.5f, 0}, b.size);
        if (b.windows) {
            // Roof slab and a rooftop box break the silhouette.
            mb.SetColor(Palette::kRoof).Box({0, b.size.y + 0.12f, 0}, {b.size.x + 0.3f, 0.24f, b.size.z + 0.3f});
            mb.SetColor(Palette::kMetal).Box({b.size.x * 0.2f, b.size.y + 0.8f, 0}, {2.0f, 1.2f, 1.6f});
        }
        o->AddComponent<MeshRenderer>(mb.Build(b.name), Textured(b.windows ? facade : plain));
        o->AddComponent<BoxCollider>(b.size, Vec3(0, b.size.y * 0.5f, 0));
        o->AddComponent<NavMeshModifier>(NavArea::Obstacle);
    }
}

// Stands in for the hero until the hero and its roster are part of the build: it gives the
// spawn loop and the chase a target, and carries the health the driver reads.
GameObject* BuildStandInHero(World& w) {
    HumanoidRig::Params look;
    look.name = "StandInHero";
    look.shirt = Palette::kShirtBlue;
    look.pants = Palette::kJeans;
    look.skin = Palette::kHumanSkin;
    GameObject* hero = HumanoidRig::Build(w, look);
    hero->tag = "Player";
    hero->transform().SetPosition(OnGround(kHeroStarts[0]));
    hero->AddComponent<PlayerScript>();
    hero->AddComponent<Animator>()->SetController(HumanoidAnimations::Hero());
    // Kinematic, as the hero will be: zombies touch it and explosions find it.
    hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
    hero->AddComponent<CapsuleCollider>(0.35f, 1.8f, CapsuleCollider::Y, Vec3(0, 0.9f, 0));
    return hero;
}

// A HUD text placed by anchor (0..1 across the screen), pivot, offset and size in reference pixels.
Text* MakeText(World& w, GameObject* canvas, const char* name, const char* initial, float size, Vec2 anchor,
               Vec2 pos, Vec2 box, TextAlign align) {
    GameObject* o = w.CreateObject(name, canvas);
    o->AddComponent<RectTransform>()->Place(anchor, anchor, pos, box);
    Text* t = o->AddComponent<Text>();
    t->SetText(initial);
    t->fontSize = size;
    t->alignment = align;
    return t;
}

Hud BuildHud(World& w) {
    Hud h;
    h.canvas = w.CreateObject("HUD");
    h.canvas->AddComponent<RectTransform>();
    h.canvas->AddComponent<Canvas>();
    // Wave title and remaining count top centre, kills top right, survival time under the title.
    MakeText(w, h.canvas, "KillLabel", "KILLS", 24, {1, 1}, {-30, -22}, {200, 32}, TextAlign::MiddleRight);
    h.kills = MakeText(w, h.canvas, "KillCounter", "0", 44, {1, 1}, {-30, -54}, {200, 50}, TextAlign::MiddleRight);
    h.wave = MakeText(w, h.canvas, "WaveTitle", "WAVE 1", 48, {0.5f, 1}, {0, -16}, {420, 60}, TextAlign::MiddleCenter);
    h.remain = MakeText(w, h.canvas, "ZombiesRemaining", "20", 30, {0.5f, 1}, {0, -72}, {200, 40}, TextAlign::MiddleCenter);
    h.timer = MakeText(w, h.canvas, "SurvivalTimer", "00:00", 30, {0, 1}, {30, -22}, {200, 40}, TextAlign::MiddleLeft);

    GameObject* ui = w.CreateObject("UI", h.canvas);
    ui->tag = "UI";
    Animator* a = ui->AddComponent<Animator>();
    a->DeclareParam("WaveClear", AnimParamType::Trigger);
    a->DeclareParam("PauseIn", AnimParamType::Trigger);
    a->DeclareParam("PauseOut", AnimParamType::Trigger);
    a->DeclareParam("Died", AnimParamType::Bool);
    return h;
}

GameObject* BuildCameraRig(World& w, const Vec3& heroPos, std::vector<Ref<Camera>>& cams) {
    GameObject* rig = w.CreateObject("CamBox");
    rig->tag = "CamBox";
    rig->transform().SetPosition(heroPos + Vec3(0, 13, -11));
    rig->AddComponent<AudioSource>();
    rig->AddComponent<FollowCam>();
    struct CamSpec {
        const char* name;
        bool ortho;
        Vec3 euler;
    };
    constexpr CamSpec kCams[] = {{"PerspectiveCam", false, {47, 0, 0}},
                                 {"TopDownCam", true, {70, 0, 0}},
                                 {"LowCam", false, {35, 0, 0}}};
    for (int i = 0; i < 3; ++i) {
        GameObject* o = w.CreateObject(kCams[i].name, rig);
        o->transform().SetLocalEulerAngles(kCams[i].euler);
        Camera* c = o->AddComponent<Camera>();
        c->orthographic = kCams[i].ortho;
        c->orthographicSize = 2.1f;
        c->fieldOfView = 60.0f;
        if (i == 0) o->tag = "MainCamera";
        c->SetEnabled(i == 0);
        cams.emplace_back(c);
    }
    return rig;
}

GameObject* BuildPools(World& w) {
    GameObject* o = w.CreateObject("Pools");
    MyObjectPool* p = o->AddComponent<MyObjectPool>();
    o->AddComponent<ZombiePlan>();
    p->enemyBullet = PickupTemplates::EnemyBullet();
    p->coin = PickupTemplates::Coin();
    p->coinRed = PickupTemplates::CoinRed();
    p->pooledCoinAmount = 8;
    p->pooledCoinRedAmount = 4;
    struct Slot {
        const char* kind;
        TemplateRef MyObjectPool::*tmpl;
        int MyObjectPool::*amount;
    };
    constexpr Slot kSlots[] = {
        {"runner", &MyObjectPool::runner, &MyObjectPool::pooledRunnerAmount},
        {"popo", &MyObjectPool::popo, &MyObjectPool::pooledPopoAmount},
        {"builder", &MyObjectPool::builder, &MyObjectPool::pooledBuilderAmount},
        {"simple", &MyObjectPool::simple, &MyObjectPool::pooledSimpleAmount},
        {"punk", &MyObjectPool::punk, &MyObjectPool::pooledPunkAmount},
        {"giant", &MyObjectPool::giant, &MyObjectPool::pooledGiantAmount},
        {"citizen", &MyObjectPool::citizen, &MyObjectPool::pooledCitizenAmount},
        {"emo", &MyObjectPool::emo, &MyObjectPool::pooledEmoAmount},
        {"beard", &MyObjectPool::beard, &MyObjectPool::pooledBeardAmount},
        {"nerd", &MyObjectPool::nerd, &MyObjectPool::pooledNerdAmount},
        {"cool", &MyObjectPool::cool, &MyObjectPool::pooledCoolAmount},
        {"sheriff", &MyObjectPool::sheriff, &MyObjectPool::pooledSheriffAmount},
    };
    for (const Slot& s : kSlots) {
        p->*s.tmpl = ZombieKinds::TemplateFor(s.kind);
        for (const PoolAmount& a : kZombieAmounts)
            if (std::string_view(a.kind) == s.kind) p->*s.amount = a.amount;
    }
    const std::pair<MyObjectPool::List MyObjectPool::*, const char*> kPowerUps[] = {
        {&MyObjectPool::pooledXlr8, "Xlr8"}, {&MyObjectPool::pooledShield, "Shield"},
        {&MyObjectPool::pooledBomb, "Bomb"}, {&MyObjectPool::pooledHealth, "Health"},
        {&MyObjectPool::pooledSloMo, "SloMo"}};
    for (const auto& [list, name] : kPowerUps) {
        for (int i = 0; i < kPowerUpsEach; ++i) (p->*list).emplace_back(PickupTemplates::MakePowerUp(w, name));
    }
    return o;
}

void BuildDriver(World& w, const Hud& hud, std::vector<Ref<Camera>> cams) {
    std::vector<Ref<Transform>> starts;
    for (int i = 0; i < 3; ++i) {
        GameObject* s = w.CreateObject("HeroStart" + std::to_string(i + 1));
        s->transform().SetPosition(OnGround(kHeroStarts[i]));
        starts.emplace_back(&s->transform());
    }
    GameObject* chest = w.CreateObject("CoinChest");
    chest->tag = "Coin";
    chest->SetActive(false);

    GameObject* d = w.CreateObject("GameController");
    d->tag = "GameController";
    d->transform().SetPosition({0, kGroundY, 0});
    d->AddComponent<AudioSource>();
    GameLogic* g = d->AddComponent<GameLogic>();
    g->difficulty = 1;
    g->IsEndless = false;
    g->killCountText = hud.kills;
    g->waveText = hud.wave;
    g->zomsRemain = hud.remain;
    g->timerText = hud.timer;
    g->hudCanvas = hud.canvas;
    g->coinChest = chest;
    g->spawnPos = std::move(starts);
    g->cams = std::move(cams);
    int n = 0;
    for (const Vec3& p : kSpawnPoints) {
        GameObject* sp = w.CreateObject("SpawnPoint" + std::to_string(++n), d);
        sp->transform().SetLocalPosition(p);
    }
}

}  // namespace

void Map1Scene::Build(World& w) {
    BuildAtmosphere(w);
    BuildLayout(w);
    // The driver finds the hero, the HUD animator, the camera rig and the world canvas when it is
    // created, so those come first.
    GameObject* hero = BuildStandInHero(w);
    const Hud hud = BuildHud(w);
    std::vector<Ref<Camera>> cams;
    BuildCameraRig(w, hero->transform().Position(), cams);
    GameObject* worldCanvas = w.CreateObject("EnemyWorldCanvas");
    worldCanvas->tag = "WCanvas";
    worldCanvas->AddComponent<RectTransform>();
    worldCanvas->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    BuildPools(w);
    BuildDriver(w, hud, std::move(cams));
}

}  // namespace dw
