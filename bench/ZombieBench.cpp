// Scene 4 headless at the alive cap (40 chasing, 20 corpses): one whole frame, its physics, navigation and
// animation parts stepped on their own, the cap frame at 20 to 160 alive to show how cost grows, and 40
// zombie ragdolls falling onto the bench mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "BenchMesh.h"
#include "CapScene.h"
#include "content/enemies/ZombieKinds.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"

namespace dw {
namespace {

using bench::CapScene;
using bench::kFrame;

// Runs `step` once per iteration and reports heap allocations per iteration, and the blocks the
// physics backend took from its own recycling heap (not heap allocations once it is warm).
template <class Step>
void Measure(benchmark::State& state, Step step) {
    long allocs = 0;
    uint64_t physicsBlocks = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount().load();
        const uint64_t blocksBefore = PhysicsHeapRequests();
        step();
        allocs += bench::AllocationCount().load() - before;
        physicsBlocks += PhysicsHeapRequests() - blocksBefore;
    }
    const double n = state.iterations() ? static_cast<double>(state.iterations()) : 1.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["physics_heap_requests_per_frame"] = static_cast<double>(physicsBlocks) / n;
}

void Report(benchmark::State& state, const CapScene& s) {
    state.counters["alive"] = s.AliveNow();
    state.counters["corpses"] = s.CorpsesNow();
    state.counters["bodies"] = static_cast<double>(PhysicsSystem::Of(s.w)->BodyCount());
    // How much of the scene the visibility pass tests, and how much of it the camera sees.
    if (const RenderSystem* r = s.w.GetSystem<RenderSystem>()) {
        state.counters["renderers"] = r->Stats().renderers;
        state.counters["visible_renderers"] = r->Stats().visibleRenderers;
    }
}

void BM_ZombieFrame_Cap40Chasing20Corpses(benchmark::State& state) {
    World w;
    CapScene s(w, 40, bench::InstallHeadless);
    Measure(state, [&] { w.Step(kFrame); });
    Report(state, s);
}
BENCHMARK(BM_ZombieFrame_Cap40Chasing20Corpses)->Unit(benchmark::kMillisecond);

// The same frame with the alive cap raised (inside this benchmark only): cost per extra zombie.
void BM_ZombieFrame_CapScale(benchmark::State& state) {
    World w;
    CapScene s(w, static_cast<int>(state.range(0)), bench::InstallHeadless);
    Measure(state, [&] { w.Step(kFrame); });
    Report(state, s);
}
BENCHMARK(BM_ZombieFrame_CapScale)->Arg(20)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMillisecond);

void BM_ZombieFrame_PhysicsPart(benchmark::State& state) {
    World w;
    CapScene s(w, 40, bench::InstallHeadless);
    PhysicsSystem* p = PhysicsSystem::Of(w);
    Measure(state, [&] { p->PhysicsStep(0.02f); });
    Report(state, s);
}
BENCHMARK(BM_ZombieFrame_PhysicsPart)->Unit(benchmark::kMillisecond);

void BM_ZombieFrame_NavigationPart(benchmark::State& state) {
    World w;
    CapScene s(w, 40, bench::InstallHeadless);
    NavSystem* n = NavSystem::Of(w);
    Measure(state, [&] { n->Animate(kFrame); });
}
BENCHMARK(BM_ZombieFrame_NavigationPart)->Unit(benchmark::kMillisecond);

void BM_ZombieFrame_AnimationPart(benchmark::State& state) {
    World w;
    CapScene s(w, 40, bench::InstallHeadless);
    AnimationSystem* a = w.GetSystem<AnimationSystem>();
    Measure(state, [&] { a->Animate(kFrame); });
}
BENCHMARK(BM_ZombieFrame_AnimationPart)->Unit(benchmark::kMillisecond);

// 40 citizen zombies killed in the air 1.0 to 2.0 m above the bench mesh: each iteration builds the
// drop anew and reports the median of its first 75 physics steps.
void BM_Ragdolls_40Falling(benchmark::State& state) {
    constexpr int kSteps = 75;
    std::vector<double> times(kSteps);
    long allocs = 0, steps = 0;
    const LogLevel level = Log::Level();
    Log::SetLevel(LogLevel::Error);  // the agents of this world have no navigation mesh, by design
    for (auto _ : state) {
        World w;
        EngineSystems::InstallCommon(w);
        ZombieLayers::Configure();
        bench::MakeCityBlock(w);
        const TemplateRef citizen = ZombieKinds::TemplateFor("citizen");
        std::vector<RagZomControl*> zombies;
        for (int i = 0; i < 40; ++i) {
            const Vec3 at(-8.0f + static_cast<float>(i % 8) * 2.2f, 1.0f + static_cast<float>(i % 5) * 0.25f,
                          -6.0f + static_cast<float>(i / 8) * 2.6f);
            GameObject* o = w.Instantiate(citizen, at, Quat(1, 0, 0, 0));
            o->SetActive(true);
            zombies.push_back(o->GetComponent<RagZomControl>());
        }
        PhysicsSystem* p = PhysicsSystem::Of(w);
        p->PhysicsStep(0.02f);  // structure built, bodies still kinematic
        for (RagZomControl* z : zombies) z->Die(z->transform().Position(), 0, 0, false);
        for (int k = 0; k < kSteps; ++k) {
            const long before = bench::AllocationCount().load();
            const auto t0 = std::chrono::steady_clock::now();
            p->PhysicsStep(0.02f);
            times[static_cast<size_t>(k)] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (k > 0) allocs += bench::AllocationCount().load() - before, ++steps;
        }
        std::nth_element(times.begin(), times.begin() + kSteps / 2, times.end());
        state.SetIterationTime(times[kSteps / 2]);
        state.counters["bodies"] = static_cast<double>(p->BodyCount());
    }
    Log::SetLevel(level);
    state.counters["allocs_per_frame"] =
        steps ? static_cast<double>(allocs) / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_Ragdolls_40Falling)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw

BENCHMARK_MAIN();
