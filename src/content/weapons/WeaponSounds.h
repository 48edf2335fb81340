// The guns' own synthesised sounds: shots of each family, reloads, spin-up and spin-down, the beam,
// the nyan tune and its idle hum. Built once, looked up by name.
#pragma once

#include <string_view>

#include "platform/audio/AudioClip.h"

namespace dw {

class WeaponSounds {
public:
    // "Pistol", "HeavyPistol", "Shotgun", "Rifle", "Smg", "Laser", "Pixel", "Bark", "Sniper", "Thump",
    // "Rocket", "Minigun", "SpinUp", "SpinDown", "Reload", "ReloadHeavy", "BeamOn", "BeamOff",
    // "NyanTune", "NyanHum", "Gold"; the game's "ShotSmall", "ShotMid", "ShotHeavy" are found too.
    // nullptr for an unknown name.
    static ClipRef Get(std::string_view name);
};

}  // namespace dw
