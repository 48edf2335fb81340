// Windowed frames in a real window (run under xvfb-run for the software rasteriser figures): scene 4 at
// the alive cap, the street demo with 60 figures with shadows on and off, and the fill floor (clear, one
// full-screen textured pass and the swap) that frame costs are compared with.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "CapScene.h"
#include "content/enemies/ZombieKinds.h"
#include "content/scenes/StreetDemoScene.h"
#include "platform/app/Application.h"
#include "platform/app/Options.h"
#include "platform/app/PlatformBackend.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace dw {
namespace {

// The program's one 1280 x 720 window without vsync, opened on first use and shared by every
// benchmark and repetition (opening a window per run fails now and then under a busy X server, and
// a repetition skipped with an error stops the statistics); null with the benchmark skipped.
PlatformBackend* OpenWindow(benchmark::State& state) {
    static std::unique_ptr<PlatformBackend> backend;
    static std::string why;
    if (!backend && why.empty()) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            why = "no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"";
        } else {
            backend = CreateWindowBackend(why);
            Options opt;
            opt.vsync = false;
            opt.width = 1280;
            opt.height = 720;
            if (backend && !backend->Open(opt, why)) backend.reset();
            if (!backend && why.empty()) why = "no window backend";
        }
    }
    if (!backend) state.SkipWithError(why.c_str());
    return backend.get();
}

// Steps the world once per iteration after a warm-up, then reports the frame's render figures.
void RunFrames(benchmark::State& state, PlatformBackend& backend, World& world, const std::string& shot) {
    for (int i = 0; i < 10; ++i) {  // warm up: uploads and the first shadow map
        backend.PumpEvents();
        world.Step(1.0f / 60.0f);
    }
    long allocs = 0;
    // CPU time of every thread of the process (the rasteriser's threads too): the frame's work, which a
    // loaded machine stretches less than the wall-clock time.
    const auto processCpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    const long redrawsBefore = world.GetSystem<RenderSystem>()->Stats().standingShadowRedraws;
    const double cpuBefore = processCpu();
    for (auto _ : state) {
        const long before = bench::AllocationCount().load();
        backend.PumpEvents();
        world.Step(1.0f / 60.0f);
        allocs += bench::AllocationCount().load() - before;
    }
    const double cpuMs = processCpu() - cpuBefore;
    const long redraws = world.GetSystem<RenderSystem>()->Stats().standingShadowRedraws - redrawsBefore;
    // DEADWAVE_BENCH_SHOTS=DIR keeps a picture of each benchmark's last frame, to look at.
    if (const char* dir = std::getenv("DEADWAVE_BENCH_SHOTS"); dir && *dir) {
        if (world.GetSystem<RenderSystem>()->RequestScreenshot(std::string(dir) + "/" + shot + ".png", 1)) {
            backend.PumpEvents();
            world.Step(1.0f / 60.0f);
        }
    }
    const RenderStats& s = world.GetSystem<RenderSystem>()->Stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["shadow_draw_calls"] = s.shadowDrawCalls;
    state.counters["mesh_draw_calls"] = s.meshDrawCalls;
    state.counters["quad_draw_calls"] = s.quadDrawCalls;
    state.counters["ui_draw_calls"] = s.uiDrawCalls;
    state.counters["post_draw_calls"] = s.postDrawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["instances"] = s.instances;
    state.counters["process_cpu_ms"] =
        state.iterations() ? cpuMs / static_cast<double>(state.iterations()) : 0.0;
    // How often the standing casters' shadow map was drawn again (a steady scene: almost never).
    state.counters["standing_shadow_redraws_per_frame"] =
        state.iterations() ? static_cast<double>(redraws) / static_cast<double>(state.iterations()) : 0.0;
    state.counters["allocs_per_frame"] =
        state.iterations() ? static_cast<double>(allocs) / static_cast<double>(state.iterations()) : 0.0;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("LP_NUM_THREADS=") + (threads ? threads : "unset"));
}

void BM_Scene4Windowed_Cap40Chasing20Corpses(benchmark::State& state) {
    PlatformBackend* backend = OpenWindow(state);
    if (!backend) return;
    {
        World world;
        bench::CapScene scene(world, 40, [&](World& w) { backend->InstallSystems(w); });
        RunFrames(state, *backend, world, "scene4-cap");
        state.counters["alive"] = scene.AliveNow();
        state.counters["corpses"] = scene.CorpsesNow();
    }
}
BENCHMARK(BM_Scene4Windowed_Cap40Chasing20Corpses)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same scene at the game's default setting: full screen at three quarters of the display's
// resolution, drawn at 960 x 540 and scaled up to the 1280 x 720 screen with the UI at full size.
void BM_Scene4FullScreenThreeQuarters_Cap40Chasing20Corpses(benchmark::State& state) {
    PlatformBackend* backend = OpenWindow(state);
    if (!backend) return;
    Application::SetResolution(960, 540, true);
    {
        World world;
        bench::CapScene scene(world, 40, [&](World& w) { backend->InstallSystems(w); });
        RunFrames(state, *backend, world, "scene4-cap-three-quarters");
        state.counters["alive"] = scene.AliveNow();
        state.counters["corpses"] = scene.CorpsesNow();
        state.counters["drawn_width"] = Application::ScreenWidth();
    }
    Application::SetResolution(1280, 720, false);
}
BENCHMARK(BM_Scene4FullScreenThreeQuarters_Cap40Chasing20Corpses)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Clear, one full-screen textured picture and the swap: the least a frame can cost on this rasteriser.
void BM_FillFloor(benchmark::State& state) {
    PlatformBackend* backend = OpenWindow(state);
    if (!backend) return;
    {
        World world;
        backend->InstallSystems(world);
        world.RegisterScene(0, "FillFloor", [](World& w) {
            w.CreateObject("Camera")->AddComponent<Camera>();
            GameObject* canvas = w.CreateObject("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            GameObject* picture = w.CreateObject("Picture", canvas);
            picture->AddComponent<RectTransform>()->Stretch();
            picture->AddComponent<Image>()->sprite = Sprite(ZombieKinds::SkinTexture());
        });
        world.LoadScene(0);
        RunFrames(state, *backend, world, "fill-floor");
    }
}
BENCHMARK(BM_FillFloor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_StreetFrame(benchmark::State& state) {
    const bool shadows = state.range(0) != 0;
    PlatformBackend* backend = OpenWindow(state);
    if (!backend) return;
    {
        World world;
        backend->InstallSystems(world);
        world.RegisterScene(9, "StreetDemo", [](World& w) { StreetDemoScene::Build(w, 60); });
        world.LoadScene(9);
        QualitySettings::shadows = shadows;
        RunFrames(state, *backend, world, shadows ? "street-shadows" : "street-no-shadows");
    }
    QualitySettings::shadows = true;
}
BENCHMARK(BM_StreetFrame)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace dw

BENCHMARK_MAIN();
