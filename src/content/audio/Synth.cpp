// Sample-by-sample rendering of the synthesiser's voices.
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace dw {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kEdgeFade = 0.004f;  // seconds of fade at the cut of every note

// One-pole low-pass coefficient for a cutoff in Hz.
float LowpassAlpha(float hz, int rate) {
    // A coefficient of 1 makes the filter copy its input, so a cutoff of 0 means no low-pass.
    if (hz <= 0.0f) return 1.0f;
    const float x = std::exp(-kTwoPi * hz / static_cast<float>(rate));
    return 1.0f - x;
}
}  // namespace

// The buffer length uses the clamped rate_, which must stay declared before samples_. A zero seed
// becomes 1 because the xorshift generator would never leave zero.
Synth::Synth(float seconds, int sampleRate, uint32_t seed)
    : rate_(std::max(sampleRate, 1000)),
      state_(seed ? seed : 1u),
      samples_(static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(rate_))) {}

float Synth::NoteHz(int midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f);
}

// Xorshift step scaled to -1..1. The state is shared by all noise voices, so adding or reordering
// one changes the noise of those after it.
float Synth::NextNoise() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Synth::EnvelopeAt(const Envelope& e, float t, float duration) {
    float v;
    if (t < e.attack) {
        v = e.attack > 0.0f ? t / e.attack : 1.0f;
    } else if (t < e.attack + e.hold || e.decay <= 0.0f) {
        v = 1.0f;
    } else {
        v = std::exp(-(t - e.attack - e.hold) / e.decay);
    }
    const float toEnd = duration - t;
    if (toEnd < kEdgeFade) v *= std::max(toEnd, 0.0f) / kEdgeFade;
    return v;
}

Synth& Synth::Add(const Tone& t) {
    const long first = static_cast<long>(t.start * rate_);
    const long count = static_cast<long>(t.duration * rate_);
    // Equal times give equal pitch ratios: 70 to 28 Hz has ratio 0.4 and passes about 44 Hz
    // halfway. If either end is not positive, the pitch stays at `from`.
    const float ratio = t.from > 0.0f && t.to > 0.0f ? t.to / t.from : 1.0f;
    const float alpha = LowpassAlpha(t.lowpass, rate_);
    float phase = 0.0f, lp = 0.0f;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at < 0 || at >= static_cast<long>(samples_.size())) continue;
        const float time = static_cast<float>(i) / rate_;
        const float u = t.duration > 0.0f ? time / t.duration : 0.0f;
        float hz = t.from * std::pow(ratio, u);
        if (t.vibratoHz > 0.0f) hz *= 1.0f + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
        // Phase is accumulated in cycles, not computed from time, so sweeps and vibrato bend the
        // pitch without jumps in the waveform.
        phase += hz / rate_;
        phase -= std::floor(phase);
        float s = 0.0f;
        switch (t.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                s = phase < 0.5f ? 1.0f : -1.0f;
                break;
            case Wave::Saw:
                s = 2.0f * phase - 1.0f;
                break;
            case Wave::Triangle:
                s = 1.0f - 4.0f * std::fabs(phase - 0.5f);
                break;
        }
        lp += (s - lp) * alpha;
        samples_[at] += lp * t.amp * EnvelopeAt(t.env, time, t.duration);
    }
    return *this;
}

Synth& Synth::Add(const Noise& n) {
    const long first = static_cast<long>(n.start * rate_);
    const long count = static_cast<long>(n.duration * rate_);
    // The high-pass is the signal minus its own low-passed copy, so this is a low-pass coefficient
    // too.
    const float hpAlpha = n.highpass > 0.0f ? LowpassAlpha(n.highpass, rate_) : 0.0f;
    float lp = 0.0f, lp2 = 0.0f, hpLow = 0.0f;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        const float time = static_cast<float>(i) / rate_;
        // Drawn before the bounds check, so samples outside the buffer still advance the generator
        // and the filters.
        float s = NextNoise();
        if (n.lowpassFrom > 0.0f) {
            const float u = n.duration > 0.0f ? time / n.duration : 0.0f;
            const float to = n.lowpassTo > 0.0f ? n.lowpassTo : n.lowpassFrom;
            const float a = LowpassAlpha(n.lowpassFrom * std::pow(to / n.lowpassFrom, u), rate_);
            lp += (s - lp) * a;  // two poles: a darker, less hissy roll-off
            lp2 += (lp - lp2) * a;
            s = lp2 * 1.6f;
        }
        if (n.highpass > 0.0f) {
            hpLow += (s - hpLow) * hpAlpha;
            s -= hpLow;
        }
        // The gain swings between 1 and 1 - wobbleDepth: a depth of 0.8 dips to 0.2.
        if (n.wobbleHz > 0.0f)
            s *= 1.0f - n.wobbleDepth * 0.5f * (1.0f + std::sin(kTwoPi * n.wobbleHz * time));
        if (at < 0 || at >= static_cast<long>(samples_.size())) continue;
        samples_[at] += s * n.amp * EnvelopeAt(n.env, time, n.duration);
    }
    return *this;
}

Synth& Synth::Drive(float amount) {
    if (amount <= 0.0f) return *this;
    // Dividing by tanh(amount) keeps full scale at 1 while quieter samples rise: at amount 2, 0.5
    // becomes about 0.79.
    const float norm = std::tanh(amount);
    for (float& s : samples_) s = std::tanh(s * amount) / norm;
    return *this;
}

Synth& Synth::FoldLoop(float loopSeconds) {
    const size_t n = static_cast<size_t>(loopSeconds * rate_);
    if (n == 0 || n >= samples_.size()) return *this;
    // A 5 s buffer with a 4 s loop adds its last second onto the first, so ringing notes carry
    // over the seam. The modulo wraps tails longer than the loop.
    for (size_t i = n; i < samples_.size(); ++i) samples_[i % n] += samples_[i];
    samples_.resize(n);
    return *this;
}

Synth& Synth::CrossfadeLoop(float loopSeconds, float fadeSeconds) {
    const size_t n = static_cast<size_t>(loopSeconds * rate_);
    const size_t f = static_cast<size_t>(fadeSeconds * rate_);
    // The buffer must hold loop plus fade, otherwise it is left uncut and unblended.
    if (n == 0 || f == 0 || n + f > samples_.size()) return *this;
    for (size_t i = 0; i < f; ++i) {
        // At i = 0 the result is exactly sample n, the natural successor of the loop's last sample
        // n - 1, so the wrap is continuous. The weight then moves to the original start.
        const float w = static_cast<float>(i) / static_cast<float>(f);
        samples_[i] = samples_[i] * w + samples_[n + i] * (1.0f - w);
    }
    samples_.resize(n);
    return *this;
}

Synth& Synth::Normalize(float peak) {
    float m = 0.0f;
    for (float s : samples_) m = std::max(m, std::fabs(s));
    // A silent buffer stays as it is instead of being divided by zero.
    if (m > 1e-9f) {
        const float k = Clamp01(peak) / m;
        for (float& s : samples_) s *= k;
    }
    return *this;
}

ClipRef Synth::ToClip(std::string name) const {
    std::vector<int16_t> pcm(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        // Summed voices can exceed 1, so clamping comes before the conversion to keep the value
        // within 16 bits.
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f));
    }
    return std::make_shared<AudioClip>(std::move(name), rate_, std::move(pcm));
}

}  // namespace dw
