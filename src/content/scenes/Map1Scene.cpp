// The first map's layout, HUD, camera rig, pools and match driver, each built by its own step.
#include "content/scenes/Map1Scene.h"

#include <string>

#include "content/Palette.h"
#include "content/audio/SoundSet.h"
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
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CamShake.h"
#include "player/FollowCam.h"
#include "player/PlayerScript.h"
#include "world/AutoDestroy.h"

namespace dw {

namespace {

// The ground's top is the drop height, where pickups come to rest.
constexpr float kGroundY = GameLogic::kDropHeight;
constexpr float kHalfSize =
    15.0f;  // the block spans -15..15 on x and z inside its walls (figures are ~0.75 tall)

struct Block {
    const char* name;
    Vec3 center;   // on the ground plane (y is added from kGroundY)
    Vec3 size;     // width, height, depth
    Color wall;    // facade colour (walls use concrete)
    bool windows;  // a building with a window facade
};
// Buildings around a central square; the streets are the gaps between them. Meshes and static
// colliders are attached to these at integration, and the navigation mesh is baked from them.
constexpr Block kBlocks[] = {
    {"WallNorth", {0, 0, kHalfSize + 0.5f}, {2 * kHalfSize + 2, 2, 1}, Palette::kCurb, false},
    {"WallSouth", {0, 0, -kHalfSize - 0.5f}, {2 * kHalfSize + 2, 2, 1}, Palette::kCurb, false},
    {"WallEast", {kHalfSize + 0.5f, 0, 0}, {1, 2, 2 * kHalfSize}, Palette::kCurb, false},
    {"WallWest", {-kHalfSize - 0.5f, 0, 0}, {1, 2, 2 * kHalfSize}, Palette::kCurb, false},
    {"ShopNE", {8.5f, 0, 8.5f}, {6, 4, 6}, Palette::kBrick, true},
    {"FlatsNW", {-8.5f, 0, 8.5f}, {6, 7, 6}, Palette::kTeal, true},
    {"OfficeSE", {8.5f, 0, -8.5f}, {6, 9, 6}, Palette::kSlate, true},
    {"GarageSW", {-8.5f, 0, -8.5f}, {6, 3, 6}, Palette::kSand, true},
    {"KioskSquare", {3, 0, 2.5f}, {1, 1.2f, 1}, Palette::kAwningRed, false},
};

// Spawn points along the walls, in the streets (local to the driver, which sits at the centre).
constexpr Vec3 kSpawnPoints[] = {
    {0, 0, 13.5f},     {-13.5f, 0, 0},      {13.5f, 0, 0},      {0, 0, -13.5f}, {-13.5f, 0, 13.5f},
    {13.5f, 0, 13.5f}, {-13.5f, 0, -13.5f}, {13.5f, 0, -13.5f}, {-4, 0, 13.5f}, {4, 0, -13.5f},
};
constexpr Vec3 kHeroStarts[] = {{0, 0, 0}, {-2, 0, 1.5f}, {2, 0, -1.5f}};

// Pool amounts of this map, by pool name; the wave-1 kinds are deep enough for a whole wave alive.
struct PoolAmount {
    const char* kind;
    int amount;
};
constexpr PoolAmount kZombieAmounts[] = {
    {"runner", 6},   {"popo", 6}, {"builder", 6}, {"simple", 12}, {"punk", 6}, {"giant", 4},
    {"citizen", 12}, {"emo", 6},  {"beard", 12},  {"nerd", 6},    {"cool", 6}, {"sheriff", 6},
};
constexpr int kPowerUpsEach = 3;

Vec3 OnGround(const Vec3& p) {
    return {p.x, kGroundY + p.y, p.z};
}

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
    surface->settings.agentRadius = 0.2f;
    surface->settings.agentHeight = 0.8f;
    surface->settings.agentMaxClimb = 0.2f;
    surface->settings.cellSize = 0.1f;
    surface->settings.cellHeight = 0.05f;

    const float span = 2 * kHalfSize + 2;
    GameObject* ground = w.CreateObject("Ground", city);
    ground->transform().SetPosition({0, kGroundY, 0});
    const auto asphalt = TextureFactory::Noise("MapAsphalt", 128, {0.82f, 0.82f, 0.84f}, {1, 1, 1}, 32, 3);
    MeshBuilder gm;
    gm.SetUvScale(0.25f).SetColor(Palette::kAsphalt).Plane({0, 0, 0}, {span, span}, 2.0f);
    // The square: paving in the middle, lane markings on the streets around it.
    gm.SetColor(Lerp(Palette::kSidewalk, Palette::kAsphalt, 0.45f)).Box({0, 0.02f, 0}, {7, 0.04f, 7});
    gm.SetColor(Palette::kRoadLine);
    for (int i = -5; i <= 5; ++i) {
        if (i >= -1 && i <= 1) continue;
        gm.Box({i * 2.5f, 0.01f, 0}, {1.1f, 0.02f, 0.12f});
        gm.Box({0, 0.01f, i * 2.5f}, {0.12f, 0.02f, 1.1f});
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
        mb.SetUvScale(b.windows ? 0.5f : 1.0f).SetColor(b.wall).Box({0, b.size.y * 0.5f, 0}, b.size);
        if (b.windows) {
            // Roof slab and a rooftop box break the silhouette.
            mb.SetColor(Palette::kRoof)
                .Box({0, b.size.y + 0.06f, 0}, {b.size.x + 0.15f, 0.12f, b.size.z + 0.15f});
            mb.SetColor(Palette::kMetal).Box({b.size.x * 0.2f, b.size.y + 0.4f, 0}, {1.0f, 0.6f, 0.8f});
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
    look.height = 0.42f;  // the same scale as the zombies
    GameObject* hero = HumanoidRig::Build(w, look);
    hero->tag = "Player";
    hero->transform().SetPosition(OnGround(kHeroStarts[0]));
    hero->AddComponent<PlayerScript>();
    hero->AddComponent<Animator>()->SetController(HumanoidAnimations::Hero());
    // Kinematic, as the hero will be: zombies touch it and explosions find it.
    hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
    hero->AddComponent<CapsuleCollider>(0.18f, 0.76f, CapsuleCollider::Y, Vec3(0, 0.38f, 0));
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
    h.kills =
        MakeText(w, h.canvas, "KillCounter", "0", 44, {1, 1}, {-30, -54}, {200, 50}, TextAlign::MiddleRight);
    h.wave = MakeText(w, h.canvas, "WaveTitle", "WAVE 1", 48, {0.5f, 1}, {0, -16}, {420, 60},
                      TextAlign::MiddleCenter);
    h.remain = MakeText(w, h.canvas, "ZombiesRemaining", "20", 30, {0.5f, 1}, {0, -72}, {200, 40},
                        TextAlign::MiddleCenter);
    h.timer = MakeText(w, h.canvas, "SurvivalTimer", "00:00", 30, {0, 1}, {30, -22}, {200, 40},
                       TextAlign::MiddleLeft);

    GameObject* ui = w.CreateObject("UI", h.canvas);
    ui->tag = "UI";
    Animator* a = ui->AddComponent<Animator>();
    a->DeclareParam("WaveClear", AnimParamType::Trigger);
    a->DeclareParam("PauseIn", AnimParamType::Trigger);
    a->DeclareParam("PauseOut", AnimParamType::Trigger);
    a->DeclareParam("Died", AnimParamType::Bool);
    return h;
}

// A fireball burst with smoke, removed once it has burnt out.
TemplateRef ExplosionEffect() {
    static const Template kExplosion("Explosion", [](World& w) {
        GameObject* o = w.CreateObject("Explosion");
        auto* fire = o->AddComponent<ParticleSystem>();
        fire->duration = 0.3f;
        fire->rateOverTime = 0.0f;
        fire->bursts = {{0.0f, 40}};
        fire->shape = ParticleShape::Sphere;
        fire->shapeRadius = 0.3f;
        fire->startSpeed = {2.0f, 6.0f};
        fire->startLifetime = {0.35f, 0.8f};
        fire->startSize = {0.4f, 0.9f};
        fire->startColor = {1.0f, 0.85f, 0.3f, 1};
        fire->startColorAlt = {1.0f, 0.35f, 0.1f, 1};
        fire->sizeOverLifeEnd = 2.0f;
        fire->drag = 2.0f;
        fire->additive = true;
        o->AddComponent<AutoDestroy>()->lifetime = 2.0f;
        return o;
    });
    return &kExplosion;
}

// Grey dust and chips where a projectile meets a wall; placed and played by the camera hub.
Ref<ParticleSystem> WallHitEffect(GameObject& o) {
    auto* dust = o.AddComponent<ParticleSystem>();
    dust->playOnAwake = false;
    dust->duration = 0.2f;
    dust->rateOverTime = 0.0f;
    dust->bursts = {{0.0f, 12}};
    dust->coneAngle = 35.0f;
    dust->startSpeed = {1.5f, 4.0f};
    dust->startLifetime = {0.2f, 0.5f};
    dust->startSize = {0.05f, 0.14f};
    dust->startColor = {0.75f, 0.72f, 0.66f, 1};
    dust->startColorAlt = {0.5f, 0.48f, 0.45f, 1};
    dust->gravity = 0.6f;
    return dust;
}

GameObject* BuildCameraRig(World& w, const Vec3& heroPos, std::vector<Ref<Camera>>& cams) {
    GameObject* rig = w.CreateObject("CamBox");
    rig->tag = "CamBox";
    rig->transform().SetPosition(heroPos + Vec3(0, 6.5f, -5.5f));
    rig->AddComponent<AudioSource>();
    FollowCam* fc = rig->AddComponent<FollowCam>();
    fc->squish = SoundSet::Game().Get("Squish");
    fc->blast = SoundSet::Game().Get("Explosion");
    fc->xpl = ExplosionEffect();
    GameObject* wall = w.CreateObject("WallHit", rig);
    fc->wall = WallHitEffect(*wall);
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
        if (i == 0) {
            o->tag = "MainCamera";
            o->AddComponent<CamShake>();
        }
        c->SetEnabled(i == 0);
        cams.emplace_back(c);
    }
    return rig;
}

GameObject* BuildPools(World& w) {
    GameObject* o = w.CreateObject("Pools");
    // Pooled objects are built here: a street corner on the ground, out of the hero's way.
    o->transform().SetPosition(OnGround({-12, 0, 12}));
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
        {&MyObjectPool::pooledXlr8, "Xlr8"},
        {&MyObjectPool::pooledShield, "Shield"},
        {&MyObjectPool::pooledBomb, "Bomb"},
        {&MyObjectPool::pooledHealth, "Health"},
        {&MyObjectPool::pooledSloMo, "SloMo"}};
    for (const auto& [list, name] : kPowerUps) {
        for (int i = 0; i < kPowerUpsEach; ++i)
            (p->*list).emplace_back(PickupTemplates::MakePowerUp(w, name));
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
    g->enemyHealthBar = ZombieKinds::HealthBar();
    g->whiteTexture = ZombieKinds::WhiteTexture();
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
