// Frame timing, the run report, start-up checks, clean stops on signals and the choice between the
// window and the headless backend.
#include "platform/app/GameRunner.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Options.h"
#include "platform/app/OutputPath.h"
#include "platform/app/PlatformBackend.h"
#include "platform/app/RunReport.h"
#include "platform/app/StopSignals.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace dw {

namespace {
// Picks the nearest sample without interpolating; p runs from 0 to 1. Five samples at 0.99 give
// 0.99 * 4 + 0.5 = 4.46, so index 4, the largest. The vector is taken by value because sorting
// would reorder the caller's samples.
double Percentile(std::vector<float> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// The peak covers the whole process since its start, loading included, not just the frames.
double PeakRssMb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

// Built on first use, so a dumper can be set even from a static initialiser that runs before main.
// It stays empty until SetSaveDumper is called.
GameRunner::SaveDumper& Dumper() {
    static GameRunner::SaveDumper dumper;
    return dumper;
}

// Only tells whether a variable is set and non-empty, not whether a display answers there.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::string SceneListText(const std::vector<std::pair<int, std::string>>& scenes) {
    std::string text;
    for (const auto& [index, name] : scenes) {
        if (!text.empty()) text += ", ";
        text += std::to_string(index) + " " + name;
    }
    return text;
}
}  // namespace

void GameRunner::SetSaveDumper(SaveDumper dumper) {
    Dumper() = std::move(dumper);
}

// Exit codes: 2 when the start is refused, 1 when a screenshot or report could not be written, 128
// plus the signal number after a signal, otherwise 0. A --dump-save run returns the dumper's own
// code.
int GameRunner::Run(int argc, const char* const* argv, const SceneRegistration& registerScenes) {
    Options opt;
    std::string error;
    if (!CommandLine::Parse(argc, argv, opt, error)) {
        std::fprintf(stderr, "deadwave: %s\n", error.c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(CommandLine::HelpText(), stdout);
        World catalog(WorldConfig{});  // no data folder: nothing is read or written
        registerScenes(catalog);
        std::fputs("\nscenes (--scene N or --scene NAME):\n", stdout);
        for (const auto& [index, name] : catalog.SceneNames())
            std::printf("  %-4d %s\n", index, name.c_str());
        return 0;
    }
    Log::SetLevel(opt.logLevel);
    // Comes before the output, data folder and display checks, so a save can be dumped on a
    // machine that would fail them.
    if (!opt.dumpSave.empty()) {
        if (!Dumper()) {
            std::fprintf(stderr, "deadwave: this build cannot read save files\n");
            return 2;
        }
        return Dumper()(opt.dumpSave);
    }

    // Everything the run writes at its end is checked now, not after an hour of frames.
    for (const auto& [option, path] :
         {std::pair<const char*, const std::string&>{"--report", opt.report},
          std::pair<const char*, const std::string&>{"--screenshot", opt.screenshot}}) {
        // Empty means the option was not given.
        if (path.empty()) continue;
        std::string why;
        if (!OutputPath::CheckWritable(path, why)) {
            std::fprintf(stderr, "deadwave: %s %s cannot be written: %s\n", option, path.c_str(),
                         why.c_str());
            return 2;
        }
    }
    if (opt.dataDir.empty()) {
        opt.dataDir = CommandLine::DefaultDataDir();
    } else {
        // A folder asked for by name must work; the default one only warns (the world says so).
        std::string why;
        if (!DataFolder(opt.dataDir).Prepare(why)) {
            std::fprintf(stderr, "deadwave: --data-dir %s cannot hold saves: %s\n", opt.dataDir.c_str(),
                         why.c_str());
            return 2;
        }
    }

    std::unique_ptr<PlatformBackend> backend;
    if (opt.headless) {
        backend = CreateHeadlessBackend();
    } else {
        // A missing display ends the run rather than turning it headless unasked. The fallback
        // below covers only the case where a display is named but no window backend could be
        // created.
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
    // Has to wait until the backend is chosen, since the fallback above can make a run headless
    // without --headless.
    if (!opt.screenshot.empty() && backend->IsHeadless()) {
        std::fprintf(stderr, "deadwave: --screenshot needs a window; this run is headless\n");
        return 2;
    }
    // Before the backend opens, so the video library leaves these signals to us.
    StopSignals::Install();
    // Restores the default signal handling on every return below. Locals are destroyed in reverse
    // order, so this happens after the world is gone but before the backend is.
    struct Uninstall {
        ~Uninstall() { StopSignals::Uninstall(); }
    } uninstall;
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
    // Systems go in before the scenes are registered, so they are in place when LoadScene runs.
    backend->InstallSystems(world);
    registerScenes(world);
    const auto scenes = world.SceneNames();
    if (!opt.sceneName.empty()) {
        // The first match wins if two scenes share a name. The index found then goes through the
        // same HasScene check as one given by number.
        const auto it = std::find_if(scenes.begin(), scenes.end(),
                                     [&](const auto& s) { return s.second == opt.sceneName; });
        if (it == scenes.end()) {
            std::fprintf(stderr, "deadwave: no scene named %s; the scenes are %s\n", opt.sceneName.c_str(),
                         SceneListText(scenes).c_str());
            return 2;
        }
        opt.scene = it->first;
    }
    if (!world.HasScene(opt.scene)) {
        std::fprintf(stderr, "deadwave: no scene at build index %d; the scenes are %s\n", opt.scene,
                     SceneListText(scenes).c_str());
        return 2;
    }
    Log::Info("deadwave: %s backend, scene %d, data in %s", backend->Name(), opt.scene, opt.dataDir.c_str());
    world.LoadScene(opt.scene);

    std::vector<float> frameMs;
    // The capacity is also the limit on samples kept: room for 65536 without a frame count, about
    // 18 minutes at 60 frames per second, and for at most 4194304 with one.
    frameMs.reserve(opt.frames > 0 ? static_cast<size_t>(std::min<long long>(opt.frames, 1 << 22)) : 1 << 16);
    const auto wallStart = std::chrono::steady_clock::now();
    long long frames = 0;
    // All stop conditions are tested between frames, so a step that has begun always finishes. A
    // negative frame count sets no limit.
    while ((opt.frames < 0 || frames < opt.frames) && !world.QuitRequested() &&
           StopSignals::Received() == 0) {
        // Events are pumped before the step so that it sees this frame's input. A closed window
        // leaves here, and the unfinished frame is not counted.
        if (!backend->PumpEvents()) break;
        // Called before t0 because it may wait for the target frame rate; the samples measure the
        // work of Step alone.
        const float dt = backend->NextFrameTime(world);
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(dt);
        const auto t1 = std::chrono::steady_clock::now();
        // Stops at the capacity, so the vector never reallocates in mid-run and memory stays
        // bounded. In a longer run the percentiles describe its first frames.
        if (frameMs.size() < frameMs.capacity())
            frameMs.push_back(std::chrono::duration<float, std::milli>(t1 - t0).count());
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // Copied once, so a signal that arrives while the files below are written does not alter the
    // exit code.
    const int stopSignal = StopSignals::Received();
    if (stopSignal != 0) Log::Info("stopped by signal %d after %lld frames", stopSignal, frames);
    int code = 0;
    if (!opt.screenshot.empty()) {
        if (backend->SaveScreenshot(opt.screenshot)) {
            Log::Info("screenshot written to %s", opt.screenshot.c_str());
        } else {
            Log::Error("could not write the screenshot %s (%s backend)", opt.screenshot.c_str(),
                       backend->Name());
            // Only the code is noted; the report is still written.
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
        // The size the game draws at and lays its UI out in, and the display's own.
        report.SetNumber("screen_width", Application::ScreenWidth());
        report.SetNumber("screen_height", Application::ScreenHeight());
        report.SetNumber("display_width", Application::DisplayWidth());
        report.SetNumber("display_height", Application::DisplayHeight());
        report.SetNumber("objects", static_cast<double>(world.ObjectCount()));
        report.SetNumber("active_behaviours", static_cast<double>(world.ActiveBehaviourCount()));
        // Without a render system these fields are left out, not written as 0.
        if (const RenderSystem* render = world.GetSystem<RenderSystem>()) {
            const RenderStats& s = render->Stats();
            report.SetNumber("draw_calls_last_frame", s.drawCalls);
            // How often the shadow map of the casters standing still was drawn again (windowed runs).
            report.SetNumber("standing_shadow_redraws_per_frame",
                             frames > 0
                                 ? static_cast<double>(s.standingShadowRedraws) / static_cast<double>(frames)
                                 : 0.0);
        }
        // Contributors run after the built-in fields, so one that sets an existing key replaces
        // that value.
        RunReport::RunContributors(report);
        std::string why;
        if (!report.WriteFile(opt.report, &why)) {
            Log::Error("could not write the report: %s", why.c_str());
            code = 1;
        }
    }
    // A run ended by a signal says so in its exit code, as an interrupted program does.
    if (stopSignal != 0 && code == 0) code = 128 + stopSignal;
    return code;
}

}  // namespace dw
