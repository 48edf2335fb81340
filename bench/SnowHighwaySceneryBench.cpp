// Frame cost of the Snowfield's and the Highway's scenery in a real window (run it under xvfb-run):
// each map with wave or stream under way, its scenery shown and hidden, side by side.
#include "SceneryFrame.h"
#include "content/scenes/Map7Scene.h"
#include "content/scenes/Map8Scene.h"

namespace {

void MapFrame(benchmark::State& state) {
    const bool snow = state.range(0) == dw::Map7Scene::kBuildIndex;
    dw::bench::SceneryFrame(state, snow ? dw::Map7Scene::kBuildIndex : dw::Map8Scene::kBuildIndex,
                            snow ? "Snowfield" : "Highway",
                            snow ? dw::Map7Scene::Build : dw::Map8Scene::Build, 420, state.range(1) != 0,
                            snow ? "Snowfield" : "Highway");
}
BENCHMARK(MapFrame)
    ->Args({7, 1})
    ->Args({7, 0})
    ->Args({8, 1})
    ->Args({8, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->Repetitions(2)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
