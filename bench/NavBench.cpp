// Navigation costs: baking a 100 m x 100 m level with obstacles, and a 60-agent crowd chasing a target.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "platform/backend/recast/RecastBaker.h"
#include "platform/core/World.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"

namespace dw {
namespace {

void BuildLevel(World& w) {
    GameObject* level = w.CreateObject("Level");
    level->AddComponent<NavMeshSurface>();
    GameObject* floor = w.CreateObject("Floor", level);
    floor->transform().SetPosition({0, -0.5f, 0});
    // A box 1 m high centred at -0.5 puts the floor's top at y = 0, the height the obstacles and
    // agents are placed against.
    floor->AddComponent<BoxCollider>(Vec3(100, 1, 100));
    // Buildings, cars and walls.
    for (int i = 0; i < 40; ++i) {
        GameObject* o = w.CreateObject("Obstacle", level);
        // Placement follows from the index, so each run gets the same level: i = 1 gives x = -45 +
        // 37 = -8 and z = -45 + 53 = 8.
        const float x = -45.0f + static_cast<float>((i * 37) % 90),
                    z = -45.0f + static_cast<float>((i * 53) % 90);
        // Keeps the middle of the level open. The skipped object stays in the world, but without a
        // collider.
        if (std::fabs(x) < 6 && std::fabs(z) < 6) continue;
        o->transform().SetPosition({x, 1.5f, z});
        o->transform().SetEulerAngles({0, static_cast<float>(i * 23 % 90), 0});
        // Widths cycle through 2, 4, 6 and 8 m and depths through 2, 3.5 and 5 m. The height of 3
        // m matches the centre at y = 1.5, so each box stands on the floor.
        o->AddComponent<BoxCollider>(Vec3(2.0f + (i % 4) * 2.0f, 3, 2.0f + (i % 3) * 1.5f));
        if (i % 3 == 0) o->AddComponent<NavMeshModifier>(NavArea::Obstacle);
    }
}

void BM_NavBake_100m(benchmark::State& state) {
    World w;
    BuildLevel(w);
    NavGeometry g;
    // Collected once, before the timed loop, so the figure covers the bake alone and not the walk
    // over the scene's objects.
    g.Collect(w.ActiveScene().Objects());
    int polys = 0;
    for (auto _ : state) {
        std::vector<uint8_t> data;
        benchmark::DoNotOptimize(RecastBaker::Bake(g, data, polys));
    }
    state.counters["polygons"] = polys;
    state.counters["triangles"] = static_cast<double>(g.TriangleCount());
}
BENCHMARK(BM_NavBake_100m)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NavCrowd_60Agents(benchmark::State& state) {
    World w;
    NavSystem& nav = NavSystem::Install(w);
    BuildLevel(w);
    nav.BakeActiveScene();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 60; ++i) {
        GameObject* o = w.CreateObject("Zombie");
        const float a = static_cast<float>(i) * 6.2831853f / 60.0f;
        // The agents start evenly spaced on a circle of 40 m radius, outside the target's 15 m
        // one.
        o->transform().SetPosition({std::cos(a) * 40.0f, 0, std::sin(a) * 40.0f});
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 3.0f;
        agent->radius = 0.35f;
        agent->stoppingDistance = 1.0f;
        agents.push_back(agent);
    }
    int frame = 0;
    // Drives the navigation system directly rather than stepping the world, so other systems add
    // nothing to the time.
    auto tick = [&] {
        const float t = static_cast<float>(frame) / 30.0f;
        if (frame % 6 == 0) {  // destinations refreshed every 0.2 s, like the zombies' chase
            // The target circles at 15 m x 0.2 rad/s = 3 m/s, the agents' own speed.
            const Vec3 target(std::cos(t * 0.2f) * 15.0f, 0, std::sin(t * 0.2f) * 15.0f);
            for (NavMeshAgent* a : agents) a->SetDestination(target);
        }
        nav.Animate(1.0f / 30.0f);
        ++frame;
    };
    // Ten simulated seconds let the crowd close in and its buffers grow before anything is
    // measured.
    for (int i = 0; i < 300; ++i) tick();
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        // Read around each tick, so allocations made by the benchmark loop itself stay out of the
        // sum.
        const long before = bench::AllocationCount().load();
        tick();
        allocs += bench::AllocationCount().load() - before;
        ++frames;
    }
    state.counters["agents_on_mesh"] = nav.AgentCount();
    state.counters["allocs_per_update"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_NavCrowd_60Agents)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace dw

BENCHMARK_MAIN();
