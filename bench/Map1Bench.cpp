// Frame cost of the first map in a real window (run it under xvfb-run): at the start and with wave 1
// under way, with the draw calls the city block's scenery adds (the frame with the scenery hidden
// subtracted).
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
        for (auto _ : state) {
            backend->PumpEvents();
            world.Step(1.0f / 60.0f);
        }
        const dw::RenderSystem* r = world.GetSystem<dw::RenderSystem>();
        const dw::RenderStats full = r->Stats();
        state.counters["draw_calls"] = full.drawCalls;
        state.counters["shadow_draw_calls"] = full.shadowDrawCalls;
        state.counters["renderers"] = full.renderers;
        if (dw::GameObject* scenery = world.Find("Scenery")) {
            scenery->SetActive(false);
            world.Step(0.0f);
            state.counters["scenery_draw_calls"] = full.drawCalls - r->Stats().drawCalls;
            scenery->SetActive(true);
        }
        state.SetLabel(warmFrames > 100 ? "wave 1 under way" : "start");
    }
}
BENCHMARK(Map1Frame)->Arg(10)->Arg(1200)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
