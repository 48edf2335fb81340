// Headless runs step as fast as the CPU allows with a fixed frame time.
#include "platform/backend/null/NullBackend.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace dw {

bool NullBackend::Open(const Options& options, std::string&) {
    frameTime_ = options.frameTime;
    Application::SetScreen(options.width, options.height, false);
    return true;
}

// Input first: every later system and hook of the frame sees this frame's input.
void NullBackend::InstallSystems(World& world) {
    world.AddSystem(std::make_unique<InputSystem>());
    world.AddSystem(std::make_unique<AnimationSystem>(world));
    world.AddSystem(std::make_unique<UiSystem>(world));
    world.AddSystem(CreateNullAudioSystem(world));
}

std::unique_ptr<PlatformBackend> CreateHeadlessBackend() { return std::make_unique<NullBackend>(); }

}  // namespace dw
