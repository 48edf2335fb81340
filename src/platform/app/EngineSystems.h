// The engine systems every backend installs, in the order they run within each frame step.
#pragma once

namespace dw {

class World;

class EngineSystems {
public:
    // Input first (every later step sees this frame's input), then physics, navigation (its crowd
    // moves agents before animation poses them), animation and the UI. The backend adds its
    // renderer and audio output after these.
    static void InstallCommon(World& world);
};

}  // namespace dw
