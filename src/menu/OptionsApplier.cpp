// The options the engine applies: master volume, input bindings, vsync.
#include "menu/OptionsApplier.h"

#include "menu/SettingsOptions.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace dw {

// Pushes an options object into the engine: the sound volume as a fraction (80 of 100 becomes
// 0.8), the complete bindings if an input system exists, and vsync only when it differs from the
// last request.
void OptionsApplier::Apply(World& world, const SettingsOptions& options) {
    AudioListener::volume = static_cast<float>(options.soundVolume) / SettingsOptions::kVolumeMax;
    if (InputSystem* input = world.GetSystem<InputSystem>()) input->SetBindings(options.Bindings());
    if (Application::VsyncRequested() != options.vsync) Application::SetVsync(options.vsync);
}

}  // namespace dw
