// The game's synthesised sounds, built once at start-up and looked up by name.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace dw {

class SoundSet {
public:
    // The names of the set, for scene builders (designer clip fields) and tools.
    static constexpr const char* kNames[] = {
        "ShotSmall",   "ShotMid",    "ShotHeavy",  "Explosion",    "Footstep1",   "Footstep2",
        "Hit",         "Squish",     "Punch",      "Coin",         "Cheer",       "Jingle",
        "Click",       "ClickBack",  "ClickNext",  "ClickSpecial", "ZombieGroan", "MusicLoop",
        "AmbientLoop", "ZombieDie1", "ZombieDie2", "ZombieDie3",   "ZombieDie4",  "DeathCry"};

    // The shared set, synthesised on first use (a few tens of milliseconds).
    static const SoundSet& Game();
    static SoundSet Build(int sampleRate = 22050);

    // The clip of that name, or nullptr for an unknown name.
    ClipRef Get(std::string_view name) const;
    const std::vector<ClipRef>& All() const { return clips_; }

private:
    std::vector<ClipRef> clips_;
};

}  // namespace dw
