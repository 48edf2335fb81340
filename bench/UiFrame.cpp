// Cost of the UI's share of a frame for the preview HUD: layout, pointer routing and batch filling,
// with a finger dragging a stick and with no pointer at all.
#include <benchmark/benchmark.h>

#include "content/scenes/UiPreviewScene.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "support/CatalogScene.h"

namespace dw {
namespace {

void BM_UiPreviewFrame(benchmark::State& state) {
    World world;
    test::CatalogScene scene(world, UiPreviewScene::kBuildIndex);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    InputSystem* input = world.GetSystem<InputSystem>();
    UiSystem* ui = world.GetSystem<UiSystem>();
    input->PushTouch(InputEventType::TouchDown, 1, {200, 530});
    float x = 0;
    for (auto _ : state) {
        x = x > 60 ? 0 : x + 3;
        input->PushTouch(InputEventType::TouchMove, 1, {200 + x, 500});
        world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(ui->Batch().Quads().data());
    }
    state.counters["quads"] = static_cast<double>(ui->Batch().Quads().size());
}
BENCHMARK(BM_UiPreviewFrame);

// The same HUD with no pointer on the screen (keys or a gamepad play, a headless run).
void BM_UiPreviewFrame_NoPointer(benchmark::State& state) {
    World world;
    test::CatalogScene scene(world, UiPreviewScene::kBuildIndex);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    UiSystem* ui = world.GetSystem<UiSystem>();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(ui->Batch().Quads().data());
    }
    state.counters["quads"] = static_cast<double>(ui->Batch().Quads().size());
}
BENCHMARK(BM_UiPreviewFrame_NoPointer);

}  // namespace
}  // namespace dw

BENCHMARK_MAIN();
