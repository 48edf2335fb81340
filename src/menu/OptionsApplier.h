// Puts the comfort options into effect: the sound volume, the key and pad bindings with the swapped
// sticks, and vsync. Called once per launch when the progress record is made, and by the settings
// panel on every change.
#pragma once

namespace dw {

class SettingsOptions;
class World;

class OptionsApplier {
public:
    static void Apply(World& world, const SettingsOptions& options);
};

}  // namespace dw
