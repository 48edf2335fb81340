// Recipes of the map's weather and placed-enemy sounds; the comments say what the ear should hear.
#include "content/audio/MapSounds.h"

#include "content/audio/Synth.h"

namespace dw {

namespace {

using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Wave = Synth::Wave;

// A thunder clap: a bright crack overhead, then a long low rumble rolling away.
ClipRef Thunder(int rate) {
    const float len = 3.2f;
    Synth s(len, rate, 61u);
    s.Add(Noise{0.0f, 0.5f, 1.0f, {0.002f, 0.02f, 0.12f}, 5000.0f, 1500.0f, 200.0f, 0.0f, 0.0f});
    s.Add(Noise{0.05f, len - 0.05f, 0.9f, {0.25f, 0.3f, 0.9f}, 420.0f, 160.0f, 0.0f, 3.5f, 0.6f});
    s.Add(Tone{Wave::Sine, 0.0f, len, 48.0f, 32.0f, 0.35f, {0.1f, 0.2f, 1.0f}, 2.0f, 0.05f, 0});
    return s.Drive(1.6f).Normalize(0.95f).ToClip("Thunder");
}

// Steady rain on the street: bright hiss over a softer patter, looping without a seam.
ClipRef RainLoop(int rate) {
    const float loop = 4.0f, fade = 0.8f;
    Synth s(loop + fade, rate, 67u);
    s.Add(Noise{0.0f, loop + fade, 0.6f, {0.0f, 0.0f, 0.0f}, 7000.0f, 7000.0f, 1800.0f, 0.0f, 0.0f});
    s.Add(Noise{0.0f, loop + fade, 0.45f, {0.0f, 0.0f, 0.0f}, 1200.0f, 1200.0f, 250.0f, 7.0f, 0.35f});
    return s.CrossfadeLoop(loop, fade).Normalize(0.45f).ToClip("RainLoop");
}

// A dog's snarl and two sharp barks.
ClipRef DogBark(int rate) {
    Synth s(0.6f, rate, 71u);
    for (int i = 0; i < 2; ++i) {
        const float t = 0.24f * static_cast<float>(i);
        s.Add(Tone{Wave::Saw, t, 0.16f, 520.0f, 300.0f, 0.6f, {0.004f, 0.02f, 0.06f}, 0, 0, 2600.0f});
        s.Add(Noise{t, 0.12f, 0.35f, {0.002f, 0.01f, 0.04f}, 3000.0f, 900.0f, 300.0f, 0.0f, 0.0f});
    }
    s.Add(Tone{Wave::Saw, 0.0f, 0.6f, 110.0f, 95.0f, 0.2f, {0.02f, 0.0f, 0.3f}, 28.0f, 0.08f, 700.0f});
    return s.Drive(1.4f).Normalize(0.85f).ToClip("DogBark");
}

// The drone's rotors: a buzzing whine with a slow beat, looping.
ClipRef DroneHum(int rate) {
    const float loop = 2.0f, fade = 0.4f;
    Synth s(loop + fade, rate, 79u);
    s.Add(Tone{Wave::Saw, 0.0f, loop + fade, 180.0f, 180.0f, 0.3f, {0.0f, 0.0f, 0.0f}, 6.0f, 0.02f, 1400.0f});
    s.Add(Tone{Wave::Saw, 0.0f, loop + fade, 183.0f, 183.0f, 0.25f, {0.0f, 0.0f, 0.0f}, 0, 0, 1400.0f});
    s.Add(Noise{0.0f, loop + fade, 0.12f, {0.0f, 0.0f, 0.0f}, 3000.0f, 3000.0f, 800.0f, 30.0f, 0.4f});
    return s.CrossfadeLoop(loop, fade).Normalize(0.4f).ToClip("DroneHum");
}

}  // namespace

MapSounds MapSounds::Build(int rate) {
    MapSounds set;
    set.clips_ = {Thunder(rate), RainLoop(rate), DogBark(rate), DroneHum(rate)};
    return set;
}

const MapSounds& MapSounds::Game() {
    static const MapSounds set = Build();
    return set;
}

ClipRef MapSounds::Get(std::string_view name) const {
    for (const ClipRef& c : clips_) {
        if (c->Name() == name) return c;
    }
    return nullptr;
}

}  // namespace dw
