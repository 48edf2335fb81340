// The program: parse options, pick the backend, register the scenes, run frames, write the report.
#pragma once

#include <functional>
#include <string>

namespace dw {

class World;

class GameRunner {
public:
    using SceneRegistration = std::function<void(World&)>;
    // Returns the process exit code.
    static int Run(int argc, const char* const* argv, const SceneRegistration& registerScenes);

    // What --dump-save runs instead of the game: prints the file and returns the exit code.
    using SaveDumper = std::function<int(const std::string& path)>;
    static void SetSaveDumper(SaveDumper dumper);
};

}  // namespace dw
