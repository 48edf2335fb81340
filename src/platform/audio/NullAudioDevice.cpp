// Simulated playback positions for headless runs.
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace dw {

// At least one voice exists, so a count of 0 or less still gives a usable device.
NullAudioDevice::NullAudioDevice(int voices) : voices_(static_cast<size_t>(std::max(voices, 1))) {}

void NullAudioDevice::Start(int voice, const ClipRef& clip, float gain, float pitch, bool loop,
                            float offsetSeconds) {
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    v.clip = clip;
    v.gain = gain;
    v.pitch = pitch;
    v.loop = loop;
    v.paused = false;
    v.offset = std::max(0.0f, offsetSeconds);
    // An empty clip or an offset at or past the end leaves the voice inactive at once, which
    // callers see as a clip that has ended. An active voice therefore has a clip of positive
    // length, and Advance relies on that.
    v.active = clip && clip->Length() > 0.0f && v.offset < clip->Length();
}

void NullAudioDevice::SetVoice(int voice, float gain, float pitch, bool loop) {
    if (!Valid(voice)) return;
    voices_[voice].gain = gain;
    voices_[voice].pitch = pitch;
    voices_[voice].loop = loop;
}

void NullAudioDevice::SetPaused(int voice, bool paused) {
    if (Valid(voice)) voices_[voice].paused = paused;
}

void NullAudioDevice::Stop(int voice) {
    if (!Valid(voice)) return;
    voices_[voice].active = false;
    voices_[voice].clip.reset();
}

bool NullAudioDevice::IsActive(int voice) const {
    return Valid(voice) && voices_[voice].active;
}

float NullAudioDevice::Offset(int voice) const {
    return Valid(voice) ? voices_[voice].offset : 0.0f;
}

void NullAudioDevice::Advance(float seconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0f)) return;
    for (Voice& v : voices_) {
        if (!v.active || v.paused) continue;
        const float length = v.clip->Length();
        v.offset += seconds * std::max(v.pitch, 0.0f);
        if (v.offset >= length) {
            if (v.loop) {
                // Keeps the overshoot: an offset of 2.5 in a 2 s clip goes on at 0.5, even after
                // several lengths in one step.
                v.offset = std::fmod(v.offset, length);
            } else {
                v.active = false;
                v.offset = 0.0f;
                v.clip.reset();
            }
        }
    }
}

}  // namespace dw
