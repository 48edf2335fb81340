// Scene 4 at a steady alive cap for benchmarks: the driver's spawning stopped, `alive` pooled zombies
// (no bombers, so none explode) standing on the navigation mesh around the hero and chasing him, and
// 20 corpses lying as ragdolls. The same bodies at the same places every run.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "content/SceneCatalog.h"
#include "enemies/RagZomControl.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "platform/app/EngineSystems.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/RenderSystem.h"
#include "player/PlayerScript.h"

namespace dw::bench {

constexpr float kFrame = 1.0f / 60.0f;

struct CapScene {
    static constexpr int kCorpses = 20;

    World& w;
    std::vector<RagZomControl*> alive, dead;

    // `installSystems` is called on the empty world (headless or a window backend's systems).
    template <class Install>
    CapScene(World& world, int aliveCount, Install installSystems) : w(world) {
        installSystems(w);
        w.random().Seed(1234);
        SceneCatalog::RegisterAll(w);
        w.LoadScene(4);
        MyObjectPool* pool = MyObjectPool::myPool.Get();
        // Enough of every kind for the cap: raised here only, before the pool fills on the first frame.
        const int perKind = (aliveCount + kCorpses) / 10 + 2;
        for (int* amount : {&pool->pooledRunnerAmount, &pool->pooledPopoAmount, &pool->pooledBuilderAmount,
                            &pool->pooledSimpleAmount, &pool->pooledGiantAmount, &pool->pooledCitizenAmount,
                            &pool->pooledEmoAmount, &pool->pooledBeardAmount, &pool->pooledNerdAmount,
                            &pool->pooledCoolAmount})
            *amount = perKind;
        w.Step(kFrame);
        if (!NavMesh::IsBaked()) NavMesh::BakeActiveScene();
        GameLogic* logic = w.FindObjectOfType<GameLogic>();
        logic->activated = false;
        logic->waveLength = 1000;  // no catch-up speed
        logic->maxEndless = aliveCount;

        // Free zombies of every kind but the bombers, taken kind by kind in turn.
        std::vector<std::vector<GameObject*>> byKind;
        for (int i = 0; i < MyObjectPool::kPoolCount; ++i) {
            if (!MyObjectPool::IsEnemyPool(i)) continue;
            std::vector<GameObject*> kind;
            for (const Ref<GameObject>& r : *pool->PoolAt(i).list) {
                GameObject* o = r.Get();
                if (!o || o->ActiveInHierarchy()) continue;
                const RagZomControl* z = o->GetComponent<RagZomControl>();
                if (z && !z->IsBomber) kind.push_back(o);
            }
            if (!kind.empty()) byKind.push_back(std::move(kind));
        }
        std::vector<GameObject*> free;
        for (size_t round = 0;; ++round) {
            bool any = false;
            for (auto& kind : byKind)
                if (round < kind.size()) free.push_back(kind[round]), any = true;
            if (!any) break;
        }

        // Places on the mesh on rings around the hero, 1.2 m apart or more.
        const Vec3 centre = logic->player->Position();
        std::vector<Vec3> places;
        const size_t wanted = static_cast<size_t>(aliveCount + kCorpses);
        for (int ring = 0; places.size() < wanted && ring < 40; ++ring) {
            const float d = 5.0f + static_cast<float>(ring) * 1.5f;
            const int slots = static_cast<int>(2.0f * 3.14159f * d / 1.5f);
            for (int k = 0; k < slots && places.size() < wanted; ++k) {
                const float a = static_cast<float>(k) * 2.0f * 3.14159f / static_cast<float>(slots);
                const Vec3 want = centre + Vec3(std::cos(a) * d, 0, std::sin(a) * d);
                Vec3 hit;
                if (!NavMesh::SamplePosition(want, hit, 0.5f)) continue;
                const Vec3 flat(hit.x - want.x, 0, hit.z - want.z);
                if (glm::length(flat) > 0.25f) continue;
                bool crowded = false;
                for (const Vec3& p : places) crowded = crowded || glm::length(p - hit) < 1.2f;
                if (!crowded) places.push_back(hit);
            }
        }
        for (size_t i = 0; i < free.size() && i < places.size(); ++i) {
            free[i]->transform().SetPosition(places[i]);
            free[i]->SetActive(true);
            RagZomControl* z = free[i]->GetComponent<RagZomControl>();
            (alive.size() < static_cast<size_t>(aliveCount) ? alive : dead).push_back(z);
        }
        // Shielded, the hero outlives the crowd: its death would end the map and empty the scene.
        if (PlayerScript* hero = w.FindObjectOfType<PlayerScript>()) hero->shieldActive = true;
        for (int f = 0; f < 30; ++f) w.Step(kFrame);
        for (RagZomControl* z : dead) {
            z->Die(z->transform().Position() + Vec3(0, 0.3f, 0.2f), 50, 2, false);
            z->CancelInvoke(&RagZomControl::StartFly);          // stay on the ground as ragdolls
            z->CancelInvoke(&RagZomControl::DeactivateZombie);  // and stay for the whole run
        }
        // Two seconds for the bodies to fall and settle, as corpses do before they float.
        for (int f = 0; f < 120; ++f) w.Step(kFrame);
    }

    // Zombies of the cap still alive and chasing (none died or exploded in the run).
    int AliveNow() const {
        int n = 0;
        for (const RagZomControl* z : alive) n += z->gameObject().ActiveInHierarchy() && !z->isDead;
        return n;
    }
    int CorpsesNow() const {
        int n = 0;
        for (const RagZomControl* z : dead) n += z->gameObject().ActiveInHierarchy() && z->isDead;
        return n;
    }
};

inline void InstallHeadless(World& w) {
    EngineSystems::InstallCommon(w);
    w.AddSystem(std::make_unique<RenderSystem>(w));
}

}  // namespace dw::bench
