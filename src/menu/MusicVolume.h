// Plays a music source at the player's music volume.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// On the object of a music AudioSource. The volume the scene gives is the one at 100 %; the stored
// music volume (0..100 %) scales it when the scene starts.
class MusicVolume : public Behaviour {
public:
    float fullVolume = 1.0f;

    // The source's volume for a music volume setting; settings outside 0..100 are clamped.
    static float VolumeFor(float fullVolume, int percent);

    void OnFirstFrame() override;
};

}  // namespace dw
