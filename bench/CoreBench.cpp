// Cost of one core frame with 2,000 active behaviours and 200 pending scheduled calls, and the heap
// allocations made by steady-state frames (target: 0).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

using namespace dw;

class Ticker : public Behaviour {
public:
    float acc = 0.0f;
    void OnFrame() override { acc += Time::DeltaTime(); }
    void OnPhysicsStep() override { acc *= 0.999f; }
};

class Waiter : public Behaviour {
public:
    int fired = 0;
    void Fire() { ++fired; }
};

void Populate(World& world, int objects, int scheduled) {
    for (int i = 0; i < objects; ++i) {
        GameObject* o = world.CreateObject("ticker");
        o->AddComponent<Ticker>();
        o->transform().SetPosition({static_cast<float>(i % 50), 0.0f, static_cast<float>(i / 50)});
    }
    for (int i = 0; i < scheduled; ++i) {
        auto* w = world.CreateObject("waiter")->AddComponent<Waiter>();
        // Long repeating calls: they stay pending, and some come due each second.
        w->InvokeRepeating(&Waiter::Fire, 0.5f + 0.01f * static_cast<float>(i), 2.0f);
    }
}

void BM_CoreFrame(benchmark::State& state) {
    World world;
    Populate(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);  // warm-up: merge lists, grow buffers
    const long long before = bench::AllocationCount().load();
    long long frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    const long long allocs = bench::AllocationCount().load() - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["behaviours"] = static_cast<double>(world.ActiveBehaviourCount());
}
BENCHMARK(BM_CoreFrame)->Args({2000, 0})->Args({2000, 200})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
