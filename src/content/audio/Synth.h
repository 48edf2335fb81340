// A small offline synthesiser: oscillators with pitch sweeps and vibrato, filtered noise, envelopes,
// drive and loop folding, rendered into a float buffer and turned into a 16-bit clip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace dw {

class Synth {
public:
    enum class Wave { Sine, Square, Saw, Triangle };

    // Attack (linear), hold, then exponential decay with time constant `decay`; the note is cut
    // after its duration with a short fade so it never clicks.
    struct Envelope {
        float attack = 0.002f;
        float hold = 0.0f;
        float decay = 0.2f;  // seconds to fall to 37 %; 0 means no decay (held to the end)
    };

    struct Tone {
        Wave wave = Wave::Sine;
        float start = 0.0f, duration = 0.5f;  // seconds
        float from = 440.0f, to = 440.0f;     // Hz, swept exponentially
        float amp = 0.5f;
        Envelope env;
        float vibratoHz = 0.0f, vibratoDepth = 0.0f;  // depth as a fraction of the frequency
        float lowpass = 0.0f;                         // Hz, 0 = none
    };

    struct Noise {
        float start = 0.0f, duration = 0.5f;
        float amp = 0.5f;
        Envelope env;
        float lowpassFrom = 0.0f, lowpassTo = 0.0f;  // Hz swept over the noise; 0 = none
        float highpass = 0.0f;                       // Hz, 0 = none
        float wobbleHz = 0.0f, wobbleDepth = 0.0f;   // amplitude modulation (wet, fluttering sounds)
    };

    explicit Synth(float seconds, int sampleRate = 22050, uint32_t seed = 1);

    Synth& Add(const Tone& t);
    Synth& Add(const Noise& n);
    // Soft saturation: louder, rounder transients (gunshots, explosions).
    Synth& Drive(float amount);
    // Everything after `loopSeconds` is mixed back onto the start (for rhythmic loops).
    Synth& FoldLoop(float loopSeconds);
    // Cross-fades the last `fadeSeconds` beyond `loopSeconds` into the start (for textures).
    Synth& CrossfadeLoop(float loopSeconds, float fadeSeconds);
    // Scales so the highest absolute sample is `peak` (0..1).
    Synth& Normalize(float peak);

    const std::vector<float>& Samples() const { return samples_; }
    int SampleRate() const { return rate_; }
    ClipRef ToClip(std::string name) const;

    static float NoteHz(int midiNote);

private:
    static float EnvelopeAt(const Envelope& e, float t, float duration);
    float NextNoise();

    int rate_;
    uint32_t state_;
    std::vector<float> samples_;
};

}  // namespace dw
