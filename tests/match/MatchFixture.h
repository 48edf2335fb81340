// The map scene of the match tests: the shared map with tiny templates, one per pool.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "enemies/RagZomControl.h"
#include "match/MyObjectPool.h"
#include "match/Tags.h"
#include "support/MapWorld.h"
#include "world/CoinScript.h"

namespace dw::test {

struct MatchConfig {
    int scene = 4;
    bool endless = false;
    int enemyAmount = 5;  // per zombie kind
    int coinAmount = 5;   // coins and red coins
    int pickupsEach = 2;  // ready-made power-ups per list
    int spawnPoints = 4;  // children of the driver
    bool canGrow = false;
    float frameTime = 1.0f / 60.0f;
};

// Pool names in fill order, as MyObjectPool::PoolAt reports them.
inline const std::array<std::string, 15> kTemplatePools = {
    "enemyBullet", "runner", "popo", "builder", "simple",  "punk", "citizen", "giant",
    "emo",         "beard",  "nerd", "cool",    "sheriff", "coin", "coinRed"};

// One template per pool; each clone is named after its pool so tests can tell kinds apart.
inline const Template& TemplateFor(const std::string& kind) {
    static std::vector<std::unique_ptr<Template>> all;
    for (const auto& t : all)
        if (t->Name() == kind) return *t;
    all.push_back(std::make_unique<Template>(kind, [kind](World& w) {
        GameObject* o = w.CreateObject(kind);
        const bool pickup = kind == "coin" || kind == "coinRed";
        if (pickup) {
            o->AddComponent<CoinScript>();
        } else if (kind != "enemyBullet") {
            o->tag = tags::kZombie;
            o->AddComponent<RagZomControl>()->startHealth = 100.0f;
        }
        return o;
    }));
    return *all.back();
}

// The map with tiny templates, every zombie pool filled with `enemyAmount` and a ZombiePlan.
class MatchWorld : public MapWorld {
public:
    explicit MatchWorld(const MatchConfig& cfg = {}) : MapWorld(MapFor(cfg)), hero(heroObject) {}

    // Zombies of every kind that are active and alive, in pool order.
    std::vector<GameObject*> Alive() const {
        std::vector<GameObject*> out;
        for (int i = 0; i < MyObjectPool::kPoolCount; ++i) {
            if (!MyObjectPool::IsEnemyPool(i)) continue;
            for (const Ref<GameObject>& r : *pool->PoolAt(i).list) {
                GameObject* o = r.Get();
                if (o && o->ActiveInHierarchy() && !o->GetComponent<RagZomControl>()->isDead)
                    out.push_back(o);
            }
        }
        return out;
    }
    void Kill(GameObject* zombie, bool countKill = true) {
        zombie->GetComponent<RagZomControl>()->Die(zombie->transform().Position(), 0.0f, 0.0f, countKill);
    }
    const MyObjectPool::List& List(const std::string& name) const {
        for (int i = 0; i < MyObjectPool::kPoolCount; ++i)
            if (pool->PoolAt(i).name == name) return *pool->PoolAt(i).list;
        static const MyObjectPool::List none;
        return none;
    }

    GameObject* hero = nullptr;

private:
    static MapConfig MapFor(const MatchConfig& cfg) {
        MapConfig m;
        m.scene = cfg.scene;
        m.endless = cfg.endless;
        m.frameTime = cfg.frameTime;
        m.zombiePlan = true;
        for (int i = 1; i <= cfg.spawnPoints; ++i)
            m.spawnPoints.push_back({10.0f * static_cast<float>(i), 0.0f, 5.0f});
        m.fillPools = [cfg](World& w, MyObjectPool& pool) {
            pool.canGrow = cfg.canGrow;
            for (int i = 0; i < MyObjectPool::kTemplatePoolCount; ++i) {
                *pool.TemplateAt(i) = &TemplateFor(std::string(pool.PoolAt(i).name));
                if (MyObjectPool::IsEnemyPool(i)) *pool.AmountAt(i) = cfg.enemyAmount;
            }
            pool.pooledCoinAmount = pool.pooledCoinRedAmount = cfg.coinAmount;
            for (int i = MyObjectPool::kTemplatePoolCount; i < MyObjectPool::kPoolCount; ++i) {
                for (int n = 0; n < cfg.pickupsEach; ++n) {
                    GameObject* p = w.CreateObject(std::string(pool.PoolAt(i).name));
                    p->AddComponent<CoinScript>();
                    p->SetActive(false);
                    pool.ListAt(i)->emplace_back(p);
                }
            }
        };
        return m;
    }
};

}  // namespace dw::test
