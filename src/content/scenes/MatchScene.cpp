// The shared part of every map scene: pools, hero, HUD, camera rig and the match driver.
#include "content/scenes/MatchScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/Palette.h"
#include "content/ProgressRecord.h"
#include "content/audio/SoundSet.h"
#include "content/enemies/ZombieKinds.h"
#include "content/heroes/HeroKinds.h"
#include "content/hud/MatchHud.h"
#include "content/mesh/MeshBuilder.h"
#include "content/tex/TextureFactory.h"
#include "content/weapons/WeaponKinds.h"
#include "content/world/PickupTemplates.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "match/PMenu.h"
#include "match/Tags.h"
#include "match/ZombiePlan.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBlur.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/AimPointer.h"
#include "player/CamShake.h"
#include "player/FollowCam.h"
#include "player/PlayerMaker.h"
#include "player/WeaponRecord.h"
#include "world/AutoDestroy.h"

namespace dw {

namespace {

Vec3 OnGround(const Vec3& p) {
    return MatchScene::OnGround(p);
}

// The hero of the default selection (hero 0 with weapon 0) at the first start point, for a map
// opened without the roster.
GameObject* BuildHero(World& w, const Vec3& start) {
    GameObject* hero = w.Instantiate(HeroKinds::TemplateForId(0), OnGround(start), Quat(1, 0, 0, 0));
    GameObject* gun =
        w.Instantiate(WeaponKinds::TemplateForId(0), hero->transform().Position(), Quat(1, 0, 0, 0));
    PlayerMaker::AttachGun(*hero, *gun);
    PlayerMaker::ShowThroughCover(*hero);
    WeaponRecord::Armed(0, 0);
    return hero;
}

// The three special guns, waiting inactive for their pickups, and the pickups in the streets.
std::vector<GameObject*> BuildSpecialGuns(World& w, const std::array<Vec3, 3>& pickups) {
    std::vector<GameObject*> guns;
    for (int n = 1; n <= WeaponKinds::kSpecialCount; ++n) {
        GameObject* g = w.Instantiate(WeaponKinds::Special(n), OnGround({0, -1, 0}), Quat(1, 0, 0, 0));
        PlayerMaker::ShowThroughCover(*g);
        g->SetActive(false);
        guns.push_back(g);
        WeaponKinds::MakeSpecialPickup(w, n, OnGround(pickups[n - 1]));
    }
    return guns;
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

// A one-shot burst of the hub's effects, placed by the hub where it happens.
Ref<ParticleSystem> Burst(World& w, GameObject* parent, const char* name, int count, Color a, Color b,
                          float speed) {
    auto* p = w.CreateObject(name, parent)->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->duration = 0.3f;
    p->rateOverTime = 0.0f;
    p->bursts = {{0.0f, count}};
    p->shape = ParticleShape::Sphere;
    p->shapeRadius = 0.15f;
    p->startSpeed = {speed * 0.4f, speed};
    p->startLifetime = {0.3f, 0.8f};
    p->startSize = {0.05f, 0.14f};
    p->startColor = a;
    p->startColorAlt = b;
    p->gravity = 1.0f;
    return p;
}

// The death move of a camera: it rises and tilts down over two seconds and stays there.
ControllerRef DeathCamera(const char* name, const Vec3& restPos, const Vec3& restEuler) {
    auto clip = std::make_shared<AnimationClip>(std::string(name) + "Died", 2.0f, false);
    clip->Position("", 0.0f, restPos).Position("", 2.0f, restPos + Vec3(0, 1.6f, -0.6f));
    clip->Euler("", 0.0f, restEuler).Euler("", 2.0f, restEuler + Vec3(18, 0, 0));
    auto hold = std::make_shared<AnimationClip>(std::string(name) + "Rest", 1.0f, true);
    auto c = std::make_shared<AnimatorController>(name);
    c->Param("Died", AnimParamType::Bool);
    const int rest = c->AddState("Rest", hold);
    const int died = c->AddState("Died", clip);
    c->AddTransition(rest, died, 0.0f).If("Died");
    return c;
}

// The rig and its three cameras, framed for a phone held in landscape: the hero about 14 % of the
// screen high at the zoom-in field of view, the aim point a little ahead of it so more of the street
// ahead shows, and a moderate pitch so figures at the screen's sides stay upright enough to read.
GameObject* BuildCameraRig(World& w, const Vec3& heroPos, const MatchHud& hud,
                           std::vector<Ref<Camera>>& cams) {
    struct CamSpec {
        const char* name;
        bool ortho;
        float pitch;     // degrees down from level
        float distance;  // from the aim point along the view
    };
    constexpr CamSpec kCams[] = {{"PerspectiveCam", false, 36.0f, 4.3f},
                                 {"TopDownCam", true, 55.0f, 10.0f},
                                 {"LowCam", false, 30.0f, 4.0f}};
    const Vec3 aim = heroPos + Vec3(0, 0.4f, 0.35f);
    auto eye = [&aim](const CamSpec& c) {
        const float p = c.pitch * kDegToRad;
        return aim - Vec3(0, -std::sin(p), std::cos(p)) * c.distance;
    };
    GameObject* rig = w.CreateObject(names::kCamBox);
    rig->tag = tags::kCamBox;
    rig->transform().SetPosition(eye(kCams[0]));
    rig->AddComponent<AudioSource>();
    FollowCam* fc = rig->AddComponent<FollowCam>();
    const SoundSet& sounds = SoundSet::Game();
    fc->squish = sounds.Get("Squish");
    fc->blast = sounds.Get("Explosion");
    fc->punch = sounds.Get("Punch");
    fc->zDie_1 = sounds.Get("ZombieDie1");
    fc->zDie_2 = sounds.Get("ZombieDie2");
    fc->zDie_3 = sounds.Get("ZombieDie3");
    fc->zDie_4 = sounds.Get("ZombieDie4");
    fc->xpl = ExplosionEffect();
    fc->blood = hud.blood;
    GameObject* punchSource = w.CreateObject("PunchSource", rig);
    fc->punchAudS = punchSource->AddComponent<AudioSource>();
    fc->wall = WallHitEffect(*w.CreateObject("WallHit", rig));
    fc->DogDiePs = Burst(w, rig, "DogDie", 30, {0.7f, 0.05f, 0.05f, 1}, {0.4f, 0.3f, 0.25f, 1}, 2.5f);
    fc->DroneDiePs = Burst(w, rig, "DroneDie", 30, {1.0f, 0.7f, 0.2f, 1}, {0.3f, 0.3f, 0.32f, 1}, 3.5f);
    fc->carHitPs = Burst(w, rig, "CarHit", 40, {0.75f, 0.04f, 0.05f, 1}, {0.9f, 0.9f, 0.9f, 1}, 3.0f);
    for (int i = 0; i < 3; ++i) {
        const CamSpec& spec = kCams[i];
        GameObject* o = w.CreateObject(spec.name, rig);
        const Vec3 local = eye(spec) - eye(kCams[0]);
        const Vec3 euler{spec.pitch, 0, 0};
        o->transform().SetLocalPosition(local);
        o->transform().SetLocalEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->orthographic = spec.ortho;
        c->orthographicSize = FollowCam::kOrthoIn;
        c->fieldOfView = FollowCam::kFovIn;
        Animator* a = o->AddComponent<Animator>();
        a->SetController(DeathCamera(spec.name, local, euler));
        a->SetEnabled(false);
        if (i == 0) {
            o->tag = tags::kMainCamera;
            o->AddComponent<CamShake>();
            o->AddComponent<CameraBlur>()->SetEnabled(false);  // the pause panel's blurred view
            // The chest's coin burst flies across the view.
            GameObject* coins = w.CreateObject("CoinBurst", o);
            coins->transform().SetLocalPosition({0, -0.3f, 1.5f});
            fc->coinPs =
                Burst(w, coins, "CoinBurst", 40, {1.0f, 0.85f, 0.2f, 1}, {1.0f, 0.95f, 0.6f, 1}, 2.0f);
        }
        c->SetEnabled(i == 0);
        cams.emplace_back(c);
    }
    return rig;
}

GameObject* BuildPools(World& w, const MatchSceneDesc& desc) {
    GameObject* o = w.CreateObject("Pools");
    o->transform().SetPosition(OnGround(desc.poolCorner));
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
        for (const MatchSceneDesc::PoolAmount& a : desc.pools)
            if (std::string_view(a.kind) == s.kind) p->*s.amount = a.amount;
    }
    const std::pair<MyObjectPool::List MyObjectPool::*, const char*> kPowerUps[] = {
        {&MyObjectPool::pooledXlr8, "Xlr8"},
        {&MyObjectPool::pooledShield, "Shield"},
        {&MyObjectPool::pooledBomb, "Bomb"},
        {&MyObjectPool::pooledHealth, "Health"},
        {&MyObjectPool::pooledSloMo, "SloMo"}};
    for (const auto& [list, name] : kPowerUps) {
        for (int i = 0; i < desc.powerUpsEach; ++i)
            (p->*list).emplace_back(PickupTemplates::MakePowerUp(w, name));
    }
    return o;
}

GameLogic* BuildDriver(World& w, const MatchSceneDesc& desc, const MatchHud& hud,
                       std::vector<Ref<Camera>> cams, const std::vector<GameObject*>& specials) {
    std::vector<Ref<Transform>> starts;
    for (int i = 0; i < 3; ++i) {
        GameObject* s = w.CreateObject("HeroStart" + std::to_string(i + 1));
        s->transform().SetPosition(OnGround(desc.heroStarts[i]));
        starts.emplace_back(&s->transform());
    }
    GameObject* chest = PickupTemplates::MakeChest(w);

    GameObject* d = w.CreateObject("GameController");
    d->tag = "GameController";
    d->transform().SetPosition(OnGround(desc.driverPos));
    d->AddComponent<AudioSource>();
    GameLogic* g = d->AddComponent<GameLogic>();
    g->difficulty = desc.difficulty;
    g->IsEndless = desc.isEndless;
    g->endlessDelay = desc.endlessDelay;
    g->maxEndless = desc.maxEndless;
    g->killCountText = hud.kills;
    g->waveText = hud.wave;
    g->zomsRemain = hud.remain;
    g->timerText = hud.timer;
    g->hudCanvas = hud.controls;
    g->enemyHealthBar = ZombieKinds::HealthBar();
    g->whiteTexture = ZombieKinds::WhiteTexture();
    g->coinChest = chest;
    // The HUD's reload button asks the driver to reload the hero's weapon.
    if (Button* reload = hud.reload) reload->onClick.Bind(g, &GameLogic::ReloadWeapon);
    // The back key and a lost window pause through the driver alone; the pause button also slides
    // the panel aside, blurs the view and parks the camera beside the hero. Resume ends both.
    if (PMenu* menu = hud.pauseMenu) {
        if (Button* pause = hud.pause) {
            pause->onClick.Bind(g, &GameLogic::Pause);
            pause->onClick.Bind(menu, &PMenu::Pause);
        }
        if (Button* resume = hud.resume) {
            resume->onClick.Bind(menu, &PMenu::UnPause);
            resume->onClick.Bind(g, &GameLogic::UnPause);
        }
    }
    g->spawnPos = std::move(starts);
    g->cams = std::move(cams);
    g->specialWPN_1 = specials[0];
    g->specialWPN_2 = specials[1];
    g->specialWPN_3 = specials[2];
    int n = 0;
    for (const Vec3& p : desc.spawnPoints) {
        GameObject* sp = w.CreateObject("SpawnPoint" + std::to_string(++n), d);
        sp->transform().SetLocalPosition(p);
    }
    return g;
}

}  // namespace

NavMeshSurface* MatchScene::WalkableSurface(GameObject& root) {
    NavMeshSurface* surface = root.AddComponent<NavMeshSurface>();
    surface->settings.agentRadius = 0.2f;
    surface->settings.agentHeight = 0.8f;
    surface->settings.agentMaxClimb = 0.2f;
    surface->settings.cellSize = 0.1f;
    surface->settings.cellHeight = 0.05f;
    return surface;
}

GameLogic* MatchScene::Build(World& w, const MatchSceneDesc& desc, bool placeHero) {
    ProgressRecord::Ensure(w);
    // The pools fill on their first frame before the hero's gun fills its own: projectiles made
    // before a zombie do not hurt it (see docs/status.md).
    BuildPools(w, desc);
    // The driver finds the hero, the HUD animator, the camera rig and the world canvas when it is
    // created, so those come first.
    const Vec3 heroPos =
        placeHero ? BuildHero(w, desc.heroStarts[0])->transform().Position() : OnGround(desc.heroStarts[0]);
    const MatchHud hud = MatchHud::Build(w, false);
    if (GameObject* aimer = hud.canvas->FindChild(tags::kAimer)) aimer->AddComponent<AimPointer>();
    const std::vector<GameObject*> specials = BuildSpecialGuns(w, desc.specialPickups);
    std::vector<Ref<Camera>> cams;
    BuildCameraRig(w, heroPos, hud, cams);
    GameObject* worldCanvas = w.CreateObject("EnemyWorldCanvas");
    worldCanvas->tag = tags::kWCanvas;
    worldCanvas->AddComponent<RectTransform>();
    worldCanvas->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    return BuildDriver(w, desc, hud, std::move(cams), specials);
}

}  // namespace dw
