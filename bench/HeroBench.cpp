// Scene 4 headless with the hero played through the input API: running a square with the move keys and
// aiming with the mouse held every other second, while wave 1 chases it. The cost of a whole frame and
// the heap allocations of steady-state frames (target: 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"
#include "content/SceneCatalog.h"
#include "platform/app/Application.h"
#include "platform/app/EngineSystems.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/RenderSystem.h"
#include "player/PlayerScript.h"

namespace dw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One second per side of the square; the mouse button is held on every other side.
void Play(InputSystem& input, long long frame) {
    constexpr KeyCode kKeys[] = {KeyCode::W, KeyCode::D, KeyCode::S, KeyCode::A};
    if (frame % 60 != 0) return;
    const long long side = frame / 60;
    input.PushKey(kKeys[(side + 3) % 4], false);
    input.PushKey(kKeys[side % 4], true);
    input.PushMouseMove({200, 300});
    input.PushMouseButton(MouseButton::Left, side % 2 == 1, {200, 300});
}

void BM_HeroFrame_RunningAndAimingInWave1(benchmark::State& state) {
    Application::SetScreen(1280, 720, false);
    World w;
    EngineSystems::InstallCommon(w);
    w.AddSystem(std::make_unique<RenderSystem>(w));
    InputSystem* input = w.GetSystem<InputSystem>();
    SceneCatalog::RegisterAll(w);
    w.LoadScene(4);
    w.Step(kFrame);
    if (!NavMesh::IsBaked()) NavMesh::BakeActiveScene();
    PlayerScript* hero = w.FindObjectOfType<PlayerScript>();
    hero->shieldActive = true;  // the chase goes on: a death would end the map
    long long frame = 0;
    for (; frame < 600; ++frame) {  // warm-up: the wave spawns, lists and buffers grow
        Play(*input, frame);
        w.Step(kFrame);
    }
    const long before = bench::AllocationCount().load();
    long long frames = 0;
    for (auto _ : state) {
        Play(*input, frame++);
        w.Step(kFrame);
        ++frames;
    }
    const long allocs = bench::AllocationCount().load() - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["hero_x"] = hero->transform().Position().x;
    state.counters["scene"] = w.ActiveSceneIndex();
}
BENCHMARK(BM_HeroFrame_RunningAndAimingInWave1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dw

BENCHMARK_MAIN();
