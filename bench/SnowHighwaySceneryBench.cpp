// Frame cost of the Snowfield's and the Highway's scenery in a real window (run it under xvfb-run):
// each map with wave or stream under way, its scenery shown and hidden, side by side.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/scenes/Map7Scene.h"
#include "content/scenes/Map8Scene.h"
#include "platform/app/Options.h"
#include "platform/app/PlatformBackend.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace {

void MapFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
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
        world.RegisterScene(dw::Map7Scene::kBuildIndex, "Snowfield", dw::Map7Scene::Build);
        world.RegisterScene(dw::Map8Scene::kBuildIndex, "Highway", dw::Map8Scene::Build);
        world.LoadScene(scene);
        for (int i = 0; i < 420; ++i) {  // uploads, the first shadow map, enemies under way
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
        state.SetLabel(std::string(scene == dw::Map7Scene::kBuildIndex ? "Snowfield" : "Highway") +
                       (scenery ? ", scenery shown" : ", scenery hidden") +
                       ", LP_NUM_THREADS=" + (threads ? threads : "unset"));
    }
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
