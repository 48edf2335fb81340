// Scene 4 headless at the alive cap: 40 zombies chasing the hero and 20 corpses in ragdoll. One whole
// frame, and its physics, navigation and animation parts stepped on their own (the rest is logic).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/SceneCatalog.h"
#include "enemies/RagZomControl.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/EngineSystems.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "player/PlayerScript.h"

namespace dw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The map with the driver's spawning stopped and the cap filled by hand: the first 60 pooled
// zombies placed around the hero, the last 20 of them killed (and kept from floating away).
struct CapScene {
    World w;
    std::vector<RagZomControl*> alive, dead;

    CapScene() {
        EngineSystems::InstallCommon(w);
        w.AddSystem(std::make_unique<RenderSystem>(w));
        SceneCatalog::RegisterAll(w);
        w.LoadScene(4);
        w.Step(kFrame);
        if (!NavMesh::IsBaked()) NavMesh::BakeActiveScene();
        GameLogic* logic = w.FindObjectOfType<GameLogic>();
        logic->activated = false;
        logic->waveLength = 1000;  // no catch-up speed
        std::vector<GameObject*> free;
        MyObjectPool* pool = MyObjectPool::myPool.Get();
        for (int i = 0; i < MyObjectPool::kPoolCount; ++i) {
            if (!MyObjectPool::IsEnemyPool(i)) continue;
            for (const Ref<GameObject>& r : *pool->PoolAt(i).list)
                if (r.Get() && !r->ActiveInHierarchy()) free.push_back(r.Get());
        }
        const Vec3 centre = logic->player->Position();
        for (size_t i = 0; i < free.size() && i < 60; ++i) {
            const float a = static_cast<float>(i) * 0.7f, d = 6.0f + static_cast<float>(i % 7) * 2.5f;
            free[i]->transform().SetPosition(centre + Vec3(std::cos(a) * d, 0, std::sin(a) * d));
            free[i]->SetActive(true);
            RagZomControl* z = free[i]->GetComponent<RagZomControl>();
            (i < 40 ? alive : dead).push_back(z);
        }
        // Shielded, the hero outlives the crowd: its death would end the map and empty the scene.
        if (PlayerScript* hero = w.FindObjectOfType<PlayerScript>()) hero->shieldActive = true;
        for (int f = 0; f < 30; ++f) w.Step(kFrame);
        for (RagZomControl* z : dead) {
            z->Die(z->transform().Position() + Vec3(0, 0.3f, 0.2f), 50, 2, false);
            z->CancelInvoke(&RagZomControl::StartFly);  // stay on the ground as ragdolls
        }
        // Two seconds for the bodies to fall and settle, as corpses do before they float.
        for (int f = 0; f < 120; ++f) w.Step(kFrame);
    }
};

void BM_ZombieFrame_40Chasing20Ragdolls(benchmark::State& state) {
    CapScene s;
    for (auto _ : state) s.w.Step(kFrame);
    state.counters["alive"] = static_cast<double>(s.alive.size());
    state.counters["ragdolls"] = static_cast<double>(s.dead.size());
    state.counters["bodies"] = static_cast<double>(PhysicsSystem::Of(s.w)->BodyCount());
}
BENCHMARK(BM_ZombieFrame_40Chasing20Ragdolls)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ZombieFrame_PhysicsPart(benchmark::State& state) {
    CapScene s;
    PhysicsSystem* p = PhysicsSystem::Of(s.w);
    for (auto _ : state) p->PhysicsStep(0.02f);
}
BENCHMARK(BM_ZombieFrame_PhysicsPart)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ZombieFrame_NavigationPart(benchmark::State& state) {
    CapScene s;
    NavSystem* n = NavSystem::Of(s.w);
    for (auto _ : state) n->Animate(kFrame);
}
BENCHMARK(BM_ZombieFrame_NavigationPart)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ZombieFrame_AnimationPart(benchmark::State& state) {
    CapScene s;
    AnimationSystem* a = s.w.GetSystem<AnimationSystem>();
    for (auto _ : state) a->Animate(kFrame);
}
BENCHMARK(BM_ZombieFrame_AnimationPart)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace dw

BENCHMARK_MAIN();
