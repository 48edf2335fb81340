// Frame cost of the first map's city-block scenery in a real window (run it under xvfb-run): the map
// at the start and with wave 1 under way, with its scenery shown and hidden, side by side.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/scenes/Map1Scene.h"
#include "platform/app/Options.h"
#include "platform/app/PlatformBackend.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace {

void Map1Frame(benchmark::State& state) {
    const int warmFrames = static_cast<int>(state.range(0));
    const bool scenery = state.range(1) != 0;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    std::string why;
    std::unique_ptr<dw::PlatformBackend> backend = dw::CreateWindowBackend(why);
    dw::Options opt;
    opt.vsync = false;
    opt.width = 1280;
    opt.height = 720;
    if (!backend || !backend->Open(opt, why)) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    {
        dw::World world;
        backend->InstallSystems(world);
        world.RegisterScene(4, "Map1", dw::Map1Scene::Build);
        world.LoadScene(4);
        for (int i = 0; i < warmFrames; ++i) {  // uploads, the first shadow map, the wave under way
            backend->PumpEvents();
            world.Step(1.0f / 60.0f);
        }
        dw::GameObject* sceneryRoot = world.Find("Scenery");
        if (sceneryRoot) sceneryRoot->SetActive(scenery);
        for (auto _ : state) {
            backend->PumpEvents();
            world.Step(1.0f / 60.0f);
        }
        const dw::RenderStats& st = world.GetSystem<dw::RenderSystem>()->Stats();
        state.counters["draw_calls"] = st.drawCalls;
        state.counters["shadow_draw_calls"] = st.shadowDrawCalls;
        state.counters["renderers"] = st.renderers;
        const char* threads = std::getenv("LP_NUM_THREADS");
        state.SetLabel(std::string(warmFrames > 100 ? "wave 1 under way" : "start") +
                       (scenery ? ", scenery shown" : ", scenery hidden") +
                       ", LP_NUM_THREADS=" + (threads ? threads : "unset"));
    }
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
