// Start-up and loading, headless: from a new world on the intro to the main menu's first frames, and
// map 1 loaded from the menu, in the background as the loading screen asks (the navigation bake runs
// off the main thread) and at once. Wall time; the frames a load took are a counter.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "content/SceneCatalog.h"
#include "content/scenes/IntroScene.h"
#include "content/scenes/MainMenuScene.h"
#include "platform/app/Application.h"
#include "platform/backend/null/NullBackend.h"
#include "platform/core/World.h"

namespace dw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMap1Scene = 4;  // the first map, as the map list launches it

// A fresh data folder, removed afterwards.
struct DataDir {
    std::string path;
    DataDir() {
        char name[] = "/tmp/deadwave-bench-XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~DataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// A headless world as the program makes it: the null backend's systems and every scene.
struct Game {
    DataDir dir;
    std::unique_ptr<World> world;
    NullBackend backend;

    Game() {
        Application::SetScreen(1280, 720, false);
        WorldConfig c;
        c.dataDir = dir.path;
        world = std::make_unique<World>(c);
        backend.InstallSystems(*world);
        SceneCatalog::RegisterAll(*world);
    }
    // Frames until `scene` is active, then its first two frames; the count.
    long Until(int scene) {
        long frames = 0;
        while (world->ActiveSceneIndex() != scene || world->IsLoading()) {
            world->Step(kFrame);
            ++frames;
        }
        world->Step(kFrame);
        world->Step(kFrame);
        return frames;
    }
};

void BM_BootToMenu(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        Game g;
        g.world->LoadScene(IntroScene::kBuildIndex);
        frames = g.Until(MainMenuScene::kBuildIndex);
        state.PauseTiming();
        g.world.reset();  // teardown is not start-up
        state.ResumeTiming();
    }
    // The intro's logo stays 3 s and the boot scene 1 s on screen: the frames are that time.
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["screen_seconds"] = static_cast<double>(frames) * kFrame;
}
BENCHMARK(BM_BootToMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

void MapLoad(benchmark::State& state, bool background) {
    Game g;
    g.world->LoadScene(MainMenuScene::kBuildIndex);
    g.Until(MainMenuScene::kBuildIndex);
    long frames = 0;
    size_t objects = 0;
    for (auto _ : state) {
        if (background) {
            g.world->LoadSceneAsync(kMap1Scene);
        } else {
            g.world->LoadScene(kMap1Scene);
        }
        // A frame at 60 Hz takes its time while the bake runs, as the loading screen's frames do.
        frames = 0;
        while (g.world->ActiveSceneIndex() != kMap1Scene) {
            g.world->Step(kFrame);
            ++frames;
            if (g.world->IsLoading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Its first frames, where the pools fill and the match starts, belong to the load.
        g.world->Step(kFrame);
        g.world->Step(kFrame);
        state.PauseTiming();
        objects = g.world->ObjectCount();
        g.world->LoadScene(MainMenuScene::kBuildIndex);
        g.Until(MainMenuScene::kBuildIndex);
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_MapLoad_Background(benchmark::State& state) {
    MapLoad(state, true);
}
BENCHMARK(BM_MapLoad_Background)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MapLoad_AtOnce(benchmark::State& state) {
    MapLoad(state, false);
}
BENCHMARK(BM_MapLoad_AtOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace dw

BENCHMARK_MAIN();
