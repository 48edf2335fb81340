// Frame timing, the run report and the choice between the window and the headless backend.
#include "platform/app/GameRunner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Options.h"
#include "platform/app/PlatformBackend.h"
#include "platform/app/RunReport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace dw {

namespace {
double Percentile(std::vector<float> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

double PeakRssMb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

GameRunner::SaveDumper& Dumper() {
    static GameRunner::SaveDumper dumper;
    return dumper;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

void GameRunner::SetSaveDumper(SaveDumper dumper) {
    Dumper() = std::move(dumper);
}

int GameRunner::Run(int argc, const char* const* argv, const SceneRegistration& registerScenes) {
    Options opt;
    std::string error;
    if (!CommandLine::Parse(argc, argv, opt, error)) {
        std::fprintf(stderr, "deadwave: %s\n", error.c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(CommandLine::HelpText(), stdout);
        return 0;
    }
    Log::SetLevel(opt.logLevel);
    if (!opt.dumpSave.empty()) {
        if (!Dumper()) {
            std::fprintf(stderr, "deadwave: this build cannot read save files\n");
            return 2;
        }
        return Dumper()(opt.dumpSave);
    }
    if (opt.dataDir.empty()) opt.dataDir = CommandLine::DefaultDataDir();

    std::unique_ptr<PlatformBackend> backend;
    if (opt.headless) {
        backend = CreateHeadlessBackend();
    } else {
        if (!HasDisplay()) {
            std::fprintf(stderr,
                         "deadwave: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                         "Run with --headless for a run without a window, or start a display first.\n");
            return 2;
        }
        std::string whyNot;
        backend = CreateWindowBackend(whyNot);
        if (!backend) {
            Log::Warn("%s; running headless", whyNot.c_str());
            backend = CreateHeadlessBackend();
        }
    }
    if (!backend->Open(opt, error)) {
        std::fprintf(stderr, "deadwave: %s\n", error.c_str());
        return 2;
    }
    Application::SetHeadless(backend->IsHeadless());

    WorldConfig config;
    config.dataDir = opt.dataDir;
    config.seed = opt.hasSeed
                      ? opt.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    World world(config);
    backend->InstallSystems(world);
    registerScenes(world);
    if (!world.HasScene(opt.scene)) {
        std::fprintf(stderr, "deadwave: no scene at build index %d\n", opt.scene);
        return 2;
    }
    Log::Info("deadwave: %s backend, scene %d, data in %s", backend->Name(), opt.scene, opt.dataDir.c_str());
    world.LoadScene(opt.scene);

    std::vector<float> frameMs;
    frameMs.reserve(opt.frames > 0 ? static_cast<size_t>(std::min<long long>(opt.frames, 1 << 22)) : 1 << 16);
    const auto wallStart = std::chrono::steady_clock::now();
    long long frames = 0;
    while ((opt.frames < 0 || frames < opt.frames) && !world.QuitRequested()) {
        if (!backend->PumpEvents()) break;
        const float dt = backend->NextFrameTime(world);
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(dt);
        const auto t1 = std::chrono::steady_clock::now();
        if (frameMs.size() < frameMs.capacity())
            frameMs.push_back(std::chrono::duration<float, std::milli>(t1 - t0).count());
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    int code = 0;
    if (!opt.screenshot.empty()) {
        if (backend->SaveScreenshot(opt.screenshot)) {
            Log::Info("screenshot written to %s", opt.screenshot.c_str());
        } else {
            Log::Error("could not write the screenshot %s (%s backend)", opt.screenshot.c_str(),
                       backend->Name());
            code = 1;
        }
    }
    if (!opt.report.empty()) {
        RunReport report;
        report.SetNumber("scene", world.ActiveSceneIndex());
        report.SetNumber("frames", static_cast<double>(frames));
        report.SetNumber("scaled_seconds", world.clock().Time());
        report.SetNumber("wall_seconds", wall);
        report.SetNumber("frame_ms_median", Percentile(frameMs, 0.5));
        report.SetNumber("frame_ms_p99", Percentile(frameMs, 0.99));
        report.SetNumber("peak_rss_mb", PeakRssMb());
        report.SetString("backend", backend->Name());
        report.SetNumber("objects", static_cast<double>(world.ObjectCount()));
        report.SetNumber("active_behaviours", static_cast<double>(world.ActiveBehaviourCount()));
        RunReport::RunContributors(report);
        if (!report.WriteFile(opt.report)) {
            Log::Error("could not write the report %s", opt.report.c_str());
            code = 1;
        }
    }
    return code;
}

}  // namespace dw
