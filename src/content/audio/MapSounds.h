// A map's own synthesised sounds, its weather's and its placed enemies', built once and looked up by name.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace dw {

class MapSounds {
public:
    static constexpr const char* kNames[] = {"Thunder", "RainLoop", "DogBark", "DroneHum"};
    // The shared set, synthesised on first use.
    static const MapSounds& Game();
    static MapSounds Build(int sampleRate = 22050);
    // The clip of that name, or nullptr for an unknown name.
    ClipRef Get(std::string_view name) const;

private:
    std::vector<ClipRef> clips_;
};

}  // namespace dw
