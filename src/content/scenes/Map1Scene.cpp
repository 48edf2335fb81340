// The first map's layout, HUD, camera rig, pools and match driver, each built by its own step.
#include "content/scenes/Map1Scene.h"

#include "content/enemies/ZombieKinds.h"
#include "content/world/PickupTemplates.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "match/ZombiePlan.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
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
};
// Buildings around a central square; the streets are the gaps between them. Meshes and static
// colliders are attached to these at integration, and the navigation mesh is baked from them.
constexpr Block kBlocks[] = {
    {"WallNorth", {0, 0, kHalfSize + 0.5f}, {2 * kHalfSize + 2, 4, 1}},
    {"WallSouth", {0, 0, -kHalfSize - 0.5f}, {2 * kHalfSize + 2, 4, 1}},
    {"WallEast", {kHalfSize + 0.5f, 0, 0}, {1, 4, 2 * kHalfSize}},
    {"WallWest", {-kHalfSize - 0.5f, 0, 0}, {1, 4, 2 * kHalfSize}},
    {"ShopNE", {17, 0, 17}, {12, 8, 12}},
    {"FlatsNW", {-17, 0, 17}, {12, 14, 12}},
    {"OfficeSE", {17, 0, -17}, {12, 18, 12}},
    {"GarageSW", {-17, 0, -17}, {12, 6, 12}},
    {"KioskSquare", {6, 0, 5}, {2, 2.5f, 2}},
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

void BuildLayout(World& w) {
    GameObject* city = w.CreateObject("City");
    GameObject* ground = w.CreateObject("Ground", city);
    ground->transform().SetPosition({0, kGroundY - 0.5f, 0});
    ground->transform().SetLocalScale({2 * kHalfSize + 2, 1, 2 * kHalfSize + 2});
    for (const Block& b : kBlocks) {
        GameObject* o = w.CreateObject(b.name, city);
        o->transform().SetPosition(OnGround({b.center.x, b.size.y * 0.5f, b.center.z}));
        o->transform().SetLocalScale(b.size);
    }
}

// Stands in for the hero until the hero and its roster are part of the build: it gives the
// spawn loop and the chase a target, and carries the health the driver reads.
GameObject* BuildStandInHero(World& w) {
    GameObject* hero = w.CreateObject("StandInHero");
    hero->tag = "Player";
    hero->transform().SetPosition(OnGround(kHeroStarts[0]));
    hero->AddComponent<PlayerScript>();
    return hero;
}

Text* MakeText(World& w, GameObject* canvas, const char* name, const char* initial, float size) {
    GameObject* o = w.CreateObject(name, canvas);
    Text* t = o->AddComponent<Text>();
    t->SetText(initial);
    t->fontSize = size;
    return t;
}

Hud BuildHud(World& w) {
    Hud h;
    h.canvas = w.CreateObject("HUD");
    // Rect placement comes with the UI toolkit's canvas and rect transforms.
    h.kills = MakeText(w, h.canvas, "KillCounter", "0", 40);
    h.wave = MakeText(w, h.canvas, "WaveTitle", "WAVE 1", 48);
    h.remain = MakeText(w, h.canvas, "ZombiesRemaining", "20", 36);
    h.timer = MakeText(w, h.canvas, "SurvivalTimer", "00:00", 36);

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
    rig->transform().SetPosition(heroPos + Vec3(0, 9, -7));
    rig->AddComponent<AudioSource>();
    rig->AddComponent<FollowCam>();
    struct CamSpec {
        const char* name;
        bool ortho;
        Vec3 euler;
    };
    constexpr CamSpec kCams[] = {{"PerspectiveCam", false, {52, 0, 0}},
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
    BuildLayout(w);
    // The driver finds the hero, the HUD animator, the camera rig and the world canvas when it is
    // created, so those come first.
    GameObject* hero = BuildStandInHero(w);
    const Hud hud = BuildHud(w);
    std::vector<Ref<Camera>> cams;
    BuildCameraRig(w, hero->transform().Position(), cams);
    w.CreateObject("EnemyWorldCanvas")->tag = "WCanvas";
    BuildPools(w);
    BuildDriver(w, hud, std::move(cams));
}

}  // namespace dw
