// What the audio system needs from an output: a fixed set of voices that play clips with a gain,
// pitch and loop flag, and report how far they are. OpenAL behind a window; a simulation headless.
#pragma once

#include "platform/audio/AudioClip.h"

namespace dw {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    virtual int VoiceCount() const = 0;
    // Starts `clip` on a voice from `offsetSeconds`; gain 0..1, pitch > 0 (1 = normal speed).
    virtual void Start(int voice, const ClipRef& clip, float gain, float pitch, bool loop,
                       float offsetSeconds) = 0;
    virtual void SetVoice(int voice, float gain, float pitch, bool loop) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void Stop(int voice) = 0;
    // Started and not yet at its end (a paused voice counts as active).
    virtual bool IsActive(int voice) const = 0;
    // Seconds into the clip.
    virtual float Offset(int voice) const = 0;
    virtual void SetMasterGain(float gain) = 0;
    // Real seconds since the last call; a device that mixes in its own thread ignores it.
    virtual void Advance(float seconds) { (void)seconds; }
};

}  // namespace dw
