// The music source's volume from the stored music volume.
#include "menu/MusicVolume.h"

#include <algorithm>

#include "menu/SettingsOptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace dw {

// Sets a music source's volume once, on the first frame, to its full volume times the stored
// percentage, which is clamped first: 0.8 at 50 gives 0.4, and 130 counts as 100.
float MusicVolume::VolumeFor(float fullVolume, int percent) {
    const int p = std::clamp(percent, 0, SettingsOptions::kVolumeMax);
    return fullVolume * static_cast<float>(p) / static_cast<float>(SettingsOptions::kVolumeMax);
}

void MusicVolume::OnFirstFrame() {
    AudioSource* s = GetComponent<AudioSource>();
    if (!s) return;
    s->volume = VolumeFor(fullVolume, SettingsOptions::Read().musicVolume);
}

}  // namespace dw
