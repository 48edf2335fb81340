// Command-line options of the deadwave program.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace dw {

// Accepted ranges of the numeric options.
constexpr float kMinFrameTime = 1e-4f, kMaxFrameTime = 1.0f;  // seconds
constexpr int kMinWidth = 160, kMinHeight = 90, kMaxSize = 16384;

struct Options {
    bool help = false;
    bool headless = false;
    int scene = 0;                   // build index to start at
    std::string sceneName;           // scene given by name instead (resolved by the program)
    long long frames = -1;           // stop after this many frames; -1 runs until quit
    float frameTime = 1.0f / 60.0f;  // fixed frame time of headless runs, seconds
    bool hasSeed = false;
    uint64_t seed = 0;
    std::string dataDir;     // empty: $XDG_DATA_HOME/deadwave or ~/.local/share/deadwave
    std::string report;      // JSON report written at exit
    std::string screenshot;  // PNG written after the last frame (window backend)
    std::string dumpSave;    // print this save file as JSON instead of running the game
    LogLevel logLevel = LogLevel::Info;
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class CommandLine {
public:
    // False with a message in `error` for an unknown option or a bad value.
    static bool Parse(int argc, const char* const* argv, Options& out, std::string& error);
    static const char* HelpText();
    // The default data folder: $XDG_DATA_HOME/deadwave, else $HOME/.local/share/deadwave.
    static std::string DefaultDataDir();
};

}  // namespace dw
