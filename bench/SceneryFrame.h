// One windowed frame of a map scene with its scenery shown or hidden, for the scenery benchmarks
// (run them under xvfb-run): the scene is loaded, stepped `warmFrames` frames (uploads, the first
// shadow map, enemies under way), then the object named "Scenery" is switched and frames are timed.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/Options.h"
#include "platform/app/PlatformBackend.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace dw::bench {

inline void SceneryFrame(benchmark::State& state, int scene, const char* name, void (*build)(World&),
                         int warmFrames, bool scenery, const std::string& label) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    std::string why;
    std::unique_ptr<PlatformBackend> backend = CreateWindowBackend(why);
    Options opt;
    opt.vsync = false;
    opt.width = 1280;
    opt.height = 720;
    if (!backend || !backend->Open(opt, why)) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    World world;
    backend->InstallSystems(world);
    world.RegisterScene(scene, name, build);
    world.LoadScene(scene);
    for (int i = 0; i < warmFrames; ++i) {
        backend->PumpEvents();
        world.Step(1.0f / 60.0f);
    }
    if (GameObject* sceneryRoot = world.Find("Scenery")) sceneryRoot->SetActive(scenery);
    for (auto _ : state) {
        backend->PumpEvents();
        world.Step(1.0f / 60.0f);
    }
    const RenderStats& st = world.GetSystem<RenderSystem>()->Stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["shadow_draw_calls"] = st.shadowDrawCalls;
    state.counters["renderers"] = st.renderers;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(label + (scenery ? ", scenery shown" : ", scenery hidden") +
                   ", LP_NUM_THREADS=" + (threads ? threads : "unset"));
}

}  // namespace dw::bench
