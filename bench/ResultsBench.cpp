// Scene 5 at the launch bound: a match of 249 kills and 249 coins leaves 42 ragdolls and 83 coins on
// the stage. One frame while coins fly in onto the 42 bodies, and one once everything has settled.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"
#include "content/ProgressRecord.h"
#include "content/SceneCatalog.h"
#include "content/scenes/ResultsScene.h"
#include "match/Counter.h"
#include "match/InGameProgress.h"
#include "platform/app/EngineSystems.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"

namespace dw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct BoundScene {
    World w;
    Counter* counter = nullptr;

    BoundScene() {
        EngineSystems::InstallCommon(w);
        w.AddSystem(std::make_unique<RenderSystem>(w));
        SceneCatalog::RegisterAll(w);
        InGameProgress* record = ProgressRecord::Ensure(w);
        record->zomsKilled = 249;
        record->coinsCollected = 249;
        record->wavesSurvived = 9;
        w.LoadScene(ResultsScene::kBuildIndex);
        counter = w.FindObjectOfType<Counter>();
    }
    // Steps until the coin count has reached `coins`.
    void UntilCoins(int coins) {
        while (counter->coinCount < coins) w.Step(kFrame);
    }
};

void BM_ResultsFrame_LastCoinsFlying(benchmark::State& state) {
    BoundScene s;
    s.UntilCoins(150);  // 120 frames from here stay inside the coin phase (it ends near 249)
    long frames = 0;
    const long before = bench::AllocationCount().load();
    for (auto _ : state) {
        s.w.Step(kFrame);
        ++frames;
    }
    state.counters["bodies"] = static_cast<double>(PhysicsSystem::Of(s.w)->BodyCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount().load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ResultsFrame_LastCoinsFlying)->Unit(benchmark::kMillisecond)->Iterations(120);

void BM_ResultsFrame_Settled(benchmark::State& state) {
    BoundScene s;
    while (!s.counter->hasCountedUp) s.w.Step(kFrame);
    for (int f = 0; f < 180; ++f) s.w.Step(kFrame);
    const long before = bench::AllocationCount().load();
    long frames = 0;
    for (auto _ : state) {
        s.w.Step(kFrame);
        ++frames;
    }
    state.counters["bodies"] = static_cast<double>(PhysicsSystem::Of(s.w)->BodyCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount().load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ResultsFrame_Settled)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace dw

BENCHMARK_MAIN();
