// Each sound is a few oscillators and noise bands with envelopes; the shots differ in body, crack
// and tail so every gun is told apart by ear.
#include "content/weapons/WeaponSounds.h"

#include <vector>

#include "content/audio/SoundSet.h"
#include "content/audio/Synth.h"

namespace dw {

namespace {
using Wave = Synth::Wave;
constexpr int kRate = 22050;

// A shot: a noise crack, a falling body tone and a tail. `body` Hz, `crack` lowpass Hz, `len` seconds.
ClipRef Shot(const char* name, float len, float body, float crack, float tail, float drive, uint32_t seed) {
    Synth s(len, kRate, seed);
    s.Add(Synth::Noise{0.0f, len, 1.0f, {0.0005f, 0.003f, len * 0.25f}, crack, crack * 0.2f, 80.0f, 0, 0});
    s.Add(Synth::Tone{Wave::Sine, 0.0f, len, body, body * 0.3f, 0.9f, {0.001f, 0.0f, len * 0.3f}, 0, 0, 0});
    s.Add(Synth::Noise{0.02f, len - 0.02f, tail, {0.01f, 0.0f, len * 0.5f}, 1000.0f, 300.0f, 0, 0, 0});
    return s.Drive(drive).Normalize(0.9f).ToClip(name);
}

// A falling (or rising) electronic tone.
ClipRef Zap(const char* name, Wave wave, float len, float from, float to, float amp, uint32_t seed) {
    Synth s(len, kRate, seed);
    s.Add(Synth::Tone{wave, 0.0f, len, from, to, amp, {0.001f, len * 0.2f, len * 0.4f}, 0, 0, 6000.0f});
    s.Add(Synth::Tone{
        Wave::Sine, 0.0f, len, from * 0.5f, to * 0.5f, amp * 0.5f, {0.001f, 0.0f, len * 0.5f}, 0, 0, 0});
    return s.Normalize(0.8f).ToClip(name);
}

// Two metal clicks: the magazine out, the magazine in.
ClipRef ReloadClack(const char* name, float pitch, uint32_t seed) {
    Synth s(0.9f, kRate, seed);
    for (float at : {0.05f, 0.55f}) {
        s.Add(Synth::Noise{at, 0.08f, 0.9f, {0.0005f, 0.0f, 0.015f}, 0.0f, 0.0f, 2500.0f * pitch, 0, 0});
        s.Add(Synth::Tone{Wave::Square,
                          at,
                          0.05f,
                          1800.0f * pitch,
                          1400.0f * pitch,
                          0.3f,
                          {0.0f, 0.0f, 0.01f},
                          0,
                          0,
                          5000.0f});
    }
    s.Add(Synth::Noise{0.2f, 0.25f, 0.25f, {0.03f, 0.05f, 0.06f}, 2000.0f, 1200.0f, 400.0f, 0, 0});  // slide
    return s.Normalize(0.7f).ToClip(name);
}

// A motor sweeping from `from` to `to` Hz.
ClipRef Motor(const char* name, float len, float from, float to) {
    Synth s(len, kRate, 77u);
    s.Add(Synth::Tone{
        Wave::Saw, 0.0f, len, from, to, 0.5f, {0.05f, len * 0.5f, len * 0.4f}, 30.0f, 0.02f, 1800.0f});
    s.Add(Synth::Noise{
        0.0f, len, 0.2f, {0.05f, len * 0.5f, len * 0.4f}, 1500.0f, 1500.0f, 200.0f, 40.0f, 0.5f});
    return s.Normalize(0.7f).ToClip(name);
}

// A bright little loop of square notes, rising major arpeggios a step apart: the nyan gun's music
// while it fires.
ClipRef Tune(const char* name) {
    static constexpr int kNotes[] = {72, 76, 79, 84, 74, 77, 81, 86, 76, 79, 83, 88, 74, 77, 81, 79};
    const float step = 0.14f;
    Synth s(step * 16, kRate, 5u);
    float t = 0.0f;
    for (int n : kNotes) {
        const float hz = Synth::NoteHz(n);
        s.Add(Synth::Tone{
            Wave::Square, t, step, hz, hz, 0.3f, {0.002f, step * 0.6f, step * 0.3f}, 0, 0, 5000.0f});
        t += step;
    }
    return s.Normalize(0.6f).ToClip(name);
}

struct Named {
    const char* name;
    ClipRef clip;
};

const std::vector<Named>& All() {
    static const std::vector<Named> kAll = {
        {"Pistol", Shot("Pistol", 0.28f, 210.0f, 6500.0f, 0.2f, 1.6f, 31u)},
        {"HeavyPistol", Shot("HeavyPistol", 0.42f, 150.0f, 5000.0f, 0.35f, 2.4f, 32u)},
        {"Shotgun", Shot("Shotgun", 0.6f, 95.0f, 4200.0f, 0.5f, 2.8f, 33u)},
        {"Rifle", Shot("Rifle", 0.3f, 170.0f, 7500.0f, 0.25f, 2.0f, 34u)},
        {"Smg", Shot("Smg", 0.16f, 240.0f, 8000.0f, 0.1f, 1.4f, 35u)},
        {"Sniper", Shot("Sniper", 0.9f, 120.0f, 9000.0f, 0.6f, 3.0f, 36u)},
        {"Thump", Shot("Thump", 0.35f, 80.0f, 900.0f, 0.2f, 1.5f, 37u)},
        {"Rocket", Shot("Rocket", 0.8f, 70.0f, 2500.0f, 0.9f, 1.8f, 38u)},
        {"Minigun", Shot("Minigun", 0.1f, 260.0f, 7000.0f, 0.08f, 1.5f, 39u)},
        {"Gold", Shot("Gold", 0.5f, 130.0f, 6000.0f, 0.4f, 2.2f, 40u)},
        {"Laser", Zap("Laser", Wave::Saw, 0.18f, 2400.0f, 300.0f, 0.5f, 41u)},
        {"Pixel", Zap("Pixel", Wave::Square, 0.12f, 900.0f, 1800.0f, 0.4f, 42u)},
        {"Bark", Zap("Bark", Wave::Triangle, 0.22f, 520.0f, 260.0f, 0.7f, 43u)},
        {"BeamOn", Zap("BeamOn", Wave::Saw, 0.5f, 200.0f, 1200.0f, 0.5f, 44u)},
        {"BeamOff", Zap("BeamOff", Wave::Saw, 0.4f, 1200.0f, 150.0f, 0.5f, 45u)},
        {"SpinUp", Motor("SpinUp", 0.6f, 60.0f, 420.0f)},
        {"SpinDown", Motor("SpinDown", 0.8f, 420.0f, 50.0f)},
        {"NyanHum", Motor("NyanHum", 1.0f, 110.0f, 110.0f)},
        {"Reload", ReloadClack("Reload", 1.0f, 46u)},
        {"ReloadHeavy", ReloadClack("ReloadHeavy", 0.6f, 47u)},
        {"NyanTune", Tune("NyanTune")},
    };
    return kAll;
}
}  // namespace

ClipRef WeaponSounds::Get(std::string_view name) {
    for (const Named& n : All())
        if (name == n.name) return n.clip;
    return SoundSet::Game().Get(name);
}

}  // namespace dw
