// Recipes of the hazards' sounds; the comments say what the ear should hear.
#include "content/audio/HazardSounds.h"

#include "content/audio/Synth.h"

namespace dw {

namespace {

using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Wave = Synth::Wave;

// A train coming: two long chords of a horn over the rumble and clatter of the wheels.
ClipRef TrainHorn(int rate) {
    const float len = 3.0f;
    Synth s(len, rate, 83u);
    for (int blast = 0; blast < 2; ++blast) {
        const float t = 0.9f * static_cast<float>(blast);
        const float dur = blast == 0 ? 0.7f : 1.3f;
        for (const float hz : {311.0f, 370.0f, 466.0f})
            s.Add(Tone{
                Wave::Saw, t, dur, hz, hz * 0.99f, 0.22f, {0.04f, dur - 0.1f, 0.08f}, 5.0f, 0.004f, 1800.0f});
    }
    s.Add(Noise{0.0f, len, 0.35f, {0.6f, 1.5f, 0.8f}, 500.0f, 300.0f, 40.0f, 0.0f, 0.0f});  // rumble
    s.Add(
        Noise{0.3f, len - 0.3f, 0.25f, {0.5f, 1.2f, 0.8f}, 2500.0f, 1500.0f, 600.0f, 6.0f, 0.8f});  // clatter
    return s.Normalize(0.85f).ToClip("TrainHorn");
}

// A ball launched: a hollow pneumatic thump and a short hiss of air.
ClipRef BallPop(int rate) {
    Synth s(0.35f, rate, 89u);
    s.Add(Tone{Wave::Sine, 0.0f, 0.2f, 180.0f, 70.0f, 0.9f, {0.001f, 0.0f, 0.05f}, 0, 0, 0});
    s.Add(Noise{0.0f, 0.3f, 0.5f, {0.002f, 0.02f, 0.08f}, 4000.0f, 1500.0f, 500.0f, 0.0f, 0.0f});
    return s.Drive(1.3f).Normalize(0.8f).ToClip("BallPop");
}

// A big blender's motor: a buzzing electric whine with a grinding rattle, looping.
ClipRef BlenderMotor(int rate) {
    const float loop = 2.0f, fade = 0.4f;
    Synth s(loop + fade, rate, 97u);
    s.Add(Tone{
        Wave::Square, 0.0f, loop + fade, 240.0f, 240.0f, 0.25f, {0.0f, 0.0f, 0.0f}, 9.0f, 0.015f, 2200.0f});
    s.Add(Tone{Wave::Saw, 0.0f, loop + fade, 482.0f, 482.0f, 0.15f, {0.0f, 0.0f, 0.0f}, 0, 0, 3000.0f});
    s.Add(Noise{0.0f, loop + fade, 0.2f, {0.0f, 0.0f, 0.0f}, 5000.0f, 5000.0f, 1200.0f, 23.0f, 0.7f});
    return s.CrossfadeLoop(loop, fade).Normalize(0.5f).ToClip("BlenderMotor");
}

}  // namespace

HazardSounds HazardSounds::Build(int rate) {
    HazardSounds set;
    set.clips_ = {TrainHorn(rate), BallPop(rate), BlenderMotor(rate)};
    return set;
}

const HazardSounds& HazardSounds::Game() {
    static const HazardSounds set = Build();
    return set;
}

ClipRef HazardSounds::Get(std::string_view name) const {
    for (const ClipRef& c : clips_) {
        if (c->Name() == name) return c;
    }
    return nullptr;
}

}  // namespace dw
