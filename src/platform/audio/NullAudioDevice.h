// Voices without sound: each advances through its clip at its pitch, so clips end when they would.
#pragma once

#include <vector>

#include "platform/audio/AudioDevice.h"

namespace dw {

// Implements the device interface by arithmetic alone. A voice goes from Start through Advance
// until it is stopped or its clip runs out, and the last gain and pitch stay readable for checks.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int voices = 32);
    const char* Name() const override { return "null"; }
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }
    void Start(int voice, const ClipRef& clip, float gain, float pitch, bool loop,
               float offsetSeconds) override;
    void SetVoice(int voice, float gain, float pitch, bool loop) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;
    bool IsActive(int voice) const override;
    float Offset(int voice) const override;
    void SetMasterGain(float gain) override { masterGain_ = gain; }
    void Advance(float seconds) override;

    float MasterGain() const { return masterGain_; }
    float Gain(int voice) const { return Valid(voice) ? voices_[voice].gain : 0.0f; }
    float Pitch(int voice) const { return Valid(voice) ? voices_[voice].pitch : 0.0f; }
    // Null once the voice was stopped or its clip played out, as both release the clip.
    const AudioClip* Clip(int voice) const { return Valid(voice) ? voices_[voice].clip.get() : nullptr; }

private:
    struct Voice {
        ClipRef clip;
        float offset = 0.0f;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        // Set by Start, cleared by Stop or by Advance at the end of a clip that does not loop. A
        // paused voice stays active.
        bool active = false;
    };
    // Guards every voice index passed in: out-of-range calls do nothing, and queries answer with
    // zero, false or null.
    bool Valid(int v) const { return v >= 0 && v < static_cast<int>(voices_.size()); }
    std::vector<Voice> voices_;
    float masterGain_ = 1.0f;
};

}  // namespace dw
