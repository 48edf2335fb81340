// Frame cost of the street demo with 60 segmented figures of 12 kinds in a real window (run it under
// xvfb-run for the software rasteriser figures): shadows on and off, draw calls per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/scenes/StreetDemoScene.h"
#include "platform/app/Options.h"
#include "platform/app/PlatformBackend.h"
#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"

namespace {

void StreetFrame(benchmark::State& state) {
    const bool shadows = state.range(0) != 0;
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
        world.RegisterScene(9, "StreetDemo", [](dw::World& w) { dw::StreetDemoScene::Build(w, 60); });
        world.LoadScene(9);
        dw::QualitySettings::shadows = shadows;
        for (int i = 0; i < 10; ++i) {  // warm up: uploads and the first shadow map
            backend->PumpEvents();
            world.Step(1.0f / 60.0f);
        }
        for (auto _ : state) {
            backend->PumpEvents();
            world.Step(1.0f / 60.0f);
        }
        const dw::RenderStats& s = world.GetSystem<dw::RenderSystem>()->Stats();
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["shadow_draw_calls"] = s.shadowDrawCalls;
        state.counters["instances"] = s.instances;
        state.counters["renderers"] = s.renderers;
        const char* threads = std::getenv("LP_NUM_THREADS");
        state.SetLabel(std::string(shadows ? "shadows on" : "shadows off") +
                       ", LP_NUM_THREADS=" + (threads ? threads : "unset"));
    }
    dw::QualitySettings::shadows = true;
}
BENCHMARK(StreetFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
