// The map scene of the zombie tests: the shared map with physics and the real zombie kinds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/audio/SoundSet.h"
#include "content/enemies/ZombieKinds.h"
#include "content/world/PickupTemplates.h"
#include "enemies/RagZomControl.h"
#include "match/MyObjectPool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "support/MapWorld.h"

namespace dw::test {

// The map with physics, a 0.02 s frame and the game's own pickup templates and sounds; the spawn
// loop is off, so zombies come only from Spawn.
class ZombieWorld : public MapWorld {
public:
    explicit ZombieWorld(bool endless = false) : MapWorld(MapFor(endless)), hero(heroScript) {
        Frame();
        logic->activated = false;  // no spawn loop: its spawn-point draws would eat queued draws
    }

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
        int n = 0;
        for (int i = MyObjectPool::kTemplatePoolCount; i < MyObjectPool::kPoolCount; ++i)
            n += ActiveIn(*pool->PoolAt(i).list);
        return n;
    }
    bool CryPlayed() const {
        const ClipRef& c = camAudio->lastOneShot;
        return c && (c == cam->zDie_1 || c == cam->zDie_2 || c == cam->zDie_3 || c == cam->zDie_4);
    }

    PlayerScript* hero = nullptr;

private:
    static MapConfig MapFor(bool endless) {
        const SoundSet& sounds = SoundSet::Game();
        MapConfig m;
        m.endless = endless;
        m.frameTime = 0.02f;
        m.physics = true;
        m.heroPosition = {50, 0, 50};
        m.spawnPoints = {{10, 0, 0}};
        m.cry = sounds.Get("ZombieGroan");
        m.squish = sounds.Get("Squish");
        m.blast = sounds.Get("Explosion");
        m.fillPools = [](World& w, MyObjectPool& pool) {
            pool.enemyBullet = PickupTemplates::EnemyBullet();
            pool.pooledEnemyBulletAmount = 3;
            pool.coin = PickupTemplates::Coin();
            pool.coinRed = PickupTemplates::CoinRed();
            pool.pooledCoinAmount = pool.pooledCoinRedAmount = 3;
            for (int i = MyObjectPool::kTemplatePoolCount; i < MyObjectPool::kPoolCount; ++i)
                for (int n = 0; n < 2; ++n)
                    pool.ListAt(i)->emplace_back(PickupTemplates::MakePowerUp(w, "PowerUp"));
        };
        m.setUpLogic = [](GameLogic& logic) {
            logic.enemyHealthBar = ZombieKinds::HealthBar();
            logic.whiteTexture = ZombieKinds::WhiteTexture();
        };
        return m;
    }
};

// A bare object with a tag at a place, for what a rule only looks at by tag.
inline GameObject* Tagged(World& w, const char* name, const char* tag, const Vec3& at = Vec3(0)) {
    GameObject* o = w.CreateObject(name);
    o->tag = tag;
    o->transform().SetPosition(at);
    return o;
}

}  // namespace dw::test
