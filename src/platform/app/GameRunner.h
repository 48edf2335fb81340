// The program: parse options, pick the backend, register the scenes, run frames, write the report.
#pragma once

#include <functional>

namespace dw {

class World;

class GameRunner {
public:
    using SceneRegistration = std::function<void(World&)>;
    // Returns the process exit code.
    static int Run(int argc, const char* const* argv, const SceneRegistration& registerScenes);
};

}  // namespace dw
