// Headless runs step as fast as the CPU allows with a fixed frame time.
#include "platform/backend/null/NullBackend.h"

#include "platform/app/Application.h"
#include "platform/app/EngineSystems.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace dw {

bool NullBackend::Open(const Options& options, std::string&) {
    frameTime_ = options.frameTime;
    Application::SetScreen(options.width, options.height, false);
    return true;
}

void NullBackend::InstallSystems(World& world) {
    EngineSystems::InstallCommon(world);
    // Visibility and particles run headless too, so game logic sees the same events as in a window.
    world.AddSystem(std::make_unique<RenderSystem>(world));
    world.AddSystem(CreateNullAudioSystem(world));
}

std::unique_ptr<PlatformBackend> CreateHeadlessBackend() {
    return std::make_unique<NullBackend>();
}

}  // namespace dw
