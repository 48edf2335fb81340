// A headless map with physics for the zombie tests: hero, camera hub, world canvas, pools, driver,
// and real zombie kinds made from their templates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/audio/SoundSet.h"
#include "content/enemies/ZombieKinds.h"
#include "content/world/PickupTemplates.h"
#include "enemies/RagZomControl.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Canvas.h"
#include "player/FollowCam.h"
#include "player/PlayerScript.h"
#include "support/TestWorld.h"

namespace dw::test {

class ZombieWorld {
public:
    explicit ZombieWorld(bool endless = false) : tw_({}, 0.02f) {
        PhysicsSystem::Install(tw_.world());
        Physics::SetGravity({0, -9.81f, 0});
        tw_->RegisterScene(4, "ZombieTest", [this, endless](World& w) { Build(w, endless); });
        tw_->LoadScene(4);
        tw_.Frame();
        logic->activated = false;  // no spawn loop: its spawn-point draws would eat queued draws
    }

    TestWorld& tw() { return tw_; }
    World& world() { return tw_.world(); }
    void Frame() { tw_.Frame(); }
    void Seconds(double s) { tw_.Seconds(s); }
    void Queue(std::initializer_list<double> v) { tw_.QueueDraws(v); }

    // A zombie of `kind` activated at `pos`, as the driver sends one in.
    RagZomControl* Spawn(const std::string& kind, const Vec3& pos) {
        GameObject* z = world().Instantiate(ZombieKinds::TemplateFor(kind));
        z->SetActive(false);
        z->transform().SetPosition(pos);
        z->SetActive(true);
        return z->GetComponent<RagZomControl>();
    }

    // A contact as the physics engine delivers it, from an object with `tag`.
    static void Touch(RagZomControl* z, GameObject* other, const Vec3& point, bool begin = true) {
        Contact c;
        c.thisCollider = z->capsules.empty() ? nullptr : z->capsules[0];
        c.gameObject = other;
        c.pointCount = 1;
        c.points[0].point = point;
        if (begin) {
            z->OnContactBegin(c);
        } else {
            c.pointCount = 0;
            z->OnContactEnd(c);
        }
    }

    static int ActiveIn(const MyObjectPool::List& list) {
        int n = 0;
        for (const Ref<GameObject>& r : list) n += r.Get() && r->ActiveInHierarchy();
        return n;
    }
    int ActiveCoins() const { return ActiveIn(pool->pooledCoin) + ActiveIn(pool->pooledCoinRed); }
    int ActivePowerUps() const {
        return ActiveIn(pool->pooledXlr8) + ActiveIn(pool->pooledShield) + ActiveIn(pool->pooledBomb) +
               ActiveIn(pool->pooledHealth) + ActiveIn(pool->pooledSloMo);
    }
    bool CryPlayed() const {
        const ClipRef& c = camAudio->lastOneShot;
        return c && (c == cam->zDie_1 || c == cam->zDie_2 || c == cam->zDie_3 || c == cam->zDie_4);
    }

    GameLogic* logic = nullptr;
    MyObjectPool* pool = nullptr;
    FollowCam* cam = nullptr;
    AudioSource* camAudio = nullptr;
    PlayerScript* hero = nullptr;
    GameObject* canvas = nullptr;

private:
    void Build(World& w, bool endless) {
        GameObject* h = w.CreateObject("Hero");
        h->tag = "Player";
        h->transform().SetPosition({50, 0, 50});
        hero = h->AddComponent<PlayerScript>();
        GameObject* rig = w.CreateObject("CamBox");
        rig->tag = "CamBox";
        camAudio = rig->AddComponent<AudioSource>();
        cam = rig->AddComponent<FollowCam>();
        const SoundSet& sounds = SoundSet::Game();
        cam->zDie_1 = cam->zDie_2 = cam->zDie_3 = cam->zDie_4 = sounds.Get("ZombieGroan");
        cam->squish = sounds.Get("Squish");
        cam->blast = sounds.Get("Explosion");
        canvas = w.CreateObject("EnemyWorldCanvas");
        canvas->tag = "WCanvas";
        canvas->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;

        GameObject* pools = w.CreateObject("Pools");
        pool = pools->AddComponent<MyObjectPool>();
        pool->enemyBullet = PickupTemplates::EnemyBullet();
        pool->pooledEnemyBulletAmount = 3;
        pool->coin = PickupTemplates::Coin();
        pool->coinRed = PickupTemplates::CoinRed();
        pool->pooledCoinAmount = pool->pooledCoinRedAmount = 3;
        for (MyObjectPool::List* list : {&pool->pooledXlr8, &pool->pooledShield, &pool->pooledBomb,
                                         &pool->pooledHealth, &pool->pooledSloMo})
            for (int i = 0; i < 2; ++i) list->emplace_back(PickupTemplates::MakePowerUp(w, "PowerUp"));

        GameObject* chest = w.CreateObject("Chest");
        chest->SetActive(false);
        GameObject* d = w.CreateObject("Driver");
        d->tag = "GameController";
        d->AddComponent<AudioSource>();
        logic = d->AddComponent<GameLogic>();
        logic->IsEndless = endless;
        logic->coinChest = chest;
        logic->enemyHealthBar = ZombieKinds::HealthBar();
        logic->whiteTexture = ZombieKinds::WhiteTexture();
        w.CreateObject("SpawnPoint", d)->transform().SetLocalPosition({10, 0, 0});
    }

    TestWorld tw_;
};

}  // namespace dw::test
