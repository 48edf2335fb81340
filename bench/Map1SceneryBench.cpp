// Frame cost of the first map's city-block scenery in a real window (run it under xvfb-run): the map
// at the start and with wave 1 under way, with its scenery shown and hidden, side by side.
#include "SceneryFrame.h"
#include "content/scenes/Map1Scene.h"

namespace {

void Map1Frame(benchmark::State& state) {
    const int warmFrames = static_cast<int>(state.range(0));
    dw::bench::SceneryFrame(state, 4, "Map1", dw::Map1Scene::Build, warmFrames, state.range(1) != 0,
                            warmFrames > 100 ? "wave 1 under way" : "start");
}
BENCHMARK(Map1Frame)
    ->Args({10, 1})
    ->Args({10, 0})
    ->Args({420, 1})
    ->Args({420, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
