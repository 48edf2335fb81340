// The map hazards' synthesised sounds (train horn, ball launcher, blender motor), built once and
// looked up by name.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace dw {

class HazardSounds {
public:
    static constexpr const char* kNames[] = {"TrainHorn", "BallPop", "BlenderMotor"};
    // The shared set, synthesised on first use.
    static const HazardSounds& Game();
    static HazardSounds Build(int sampleRate = 22050);
    // The clip of that name, or nullptr for an unknown name.
    ClipRef Get(std::string_view name) const;

private:
    std::vector<ClipRef> clips_;
};

}  // namespace dw
