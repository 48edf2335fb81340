// Recipes of the game's sounds. Each is a handful of synthesiser voices; the comments say what the
// ear should hear.
#include "content/audio/SoundSet.h"

#include <string>

#include "content/audio/Synth.h"

namespace dw {

namespace {

using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Wave = Synth::Wave;

// A gunshot: a bright crack of noise closing down, a low body thump, a mechanical click.
// `weight` 0 is a pistol, 1 a rifle, 2 a shotgun or cannon.
ClipRef Gunshot(const char* name, int rate, float weight) {
    const float len = 0.28f + 0.22f * weight;
    Synth s(len, rate, 11u + static_cast<uint32_t>(weight * 7));
    s.Add(Noise{0.0f,
                len,
                1.0f,
                {0.0005f, 0.004f, 0.035f + 0.04f * weight},
                7000.0f - 1500.0f * weight,
                1400.0f - 400.0f * weight,
                0.0f,
                0.0f,
                0.0f});
    s.Add(Tone{Wave::Sine,
               0.0f,
               len,
               190.0f - 45.0f * weight,
               55.0f - 10.0f * weight,
               0.9f,
               {0.001f, 0.0f, 0.045f + 0.035f * weight},
               0,
               0,
               0});
    s.Add(Tone{Wave::Square, 0.0f, 0.02f, 2200.0f, 1200.0f, 0.25f, {0.0f, 0.0f, 0.004f}, 0, 0, 3000.0f});
    // The tail: the shot rolling off the walls.
    s.Add(Noise{0.02f,
                len - 0.02f,
                0.18f + 0.1f * weight,
                {0.01f, 0.0f, 0.08f + 0.06f * weight},
                1200.0f,
                400.0f,
                0.0f,
                0.0f,
                0.0f});
    return s.Drive(1.5f + weight).Normalize(0.9f).ToClip(name);
}

// A voiced syllable: two slightly detuned saws through a closing low-pass, a little vibrato and a
// breath of noise, so it reads as a throat rather than a synthesiser.
void Syllable(Synth& s, float at, float len, float fromHz, float toHz, float amp, float bright) {
    s.Add(
        Tone{Wave::Saw, at, len, fromHz, toHz, amp, {0.02f, len * 0.45f, len * 0.35f}, 5.5f, 0.02f, bright});
    s.Add(Tone{Wave::Saw,
               at,
               len,
               fromHz * 1.007f,
               toHz * 1.007f,
               amp * 0.6f,
               {0.03f, len * 0.4f, len * 0.3f},
               4.1f,
               0.015f,
               bright * 0.6f});
    s.Add(Noise{at, len * 0.6f, amp * 0.12f, {0.01f, 0.0f, len * 0.2f}, bright * 1.6f, bright, 300.0f, 0, 0});
}

// A zombie's dying cry, played at each kill: a low falling moan with a wet gurgle, each of the
// four with its own tune so a crowd going down does not sound like one voice.
ClipRef ZombieDie(int n, int rate) {
    struct Shape {
        float len, fromHz, toHz, gurgleHz;
    };
    static constexpr Shape kShapes[] = {
        {0.55f, 135.0f, 70.0f, 19.0f},
        {0.45f, 165.0f, 95.0f, 23.0f},
        {0.7f, 115.0f, 60.0f, 15.0f},
        {0.5f, 150.0f, 80.0f, 27.0f},
    };
    const Shape& sh = kShapes[n];
    Synth s(sh.len, rate, 70u + static_cast<uint32_t>(n));
    Syllable(s, 0.0f, sh.len - 0.03f, sh.fromHz, sh.toHz, 0.6f, 900.0f);
    s.Add(
        Noise{0.05f, sh.len - 0.1f, 0.35f, {0.03f, 0.05f, 0.15f}, 1100.0f, 400.0f, 90.0f, sh.gurgleHz, 0.8f});
    return s.Drive(1.4f).Normalize(0.8f).ToClip("ZombieDie" + std::to_string(n + 1));
}

// The hero's death cry: a long falling shout that cracks and fades.
ClipRef DeathCry(int rate) {
    Synth s(0.9f, rate, 77u);
    Syllable(s, 0.0f, 0.85f, 240.0f, 85.0f, 0.7f, 1600.0f);
    s.Add(Noise{0.0f, 0.3f, 0.15f, {0.01f, 0.05f, 0.1f}, 2500.0f, 900.0f, 400.0f, 17.0f, 0.5f});
    return s.Drive(1.8f).Normalize(0.85f).ToClip("DeathCry");
}

ClipRef Explosion(int rate) {
    Synth s(1.8f, rate, 99u);
    s.Add(Noise{0.0f, 0.08f, 0.8f, {0.0005f, 0.0f, 0.02f}, 0.0f, 0.0f, 1800.0f, 0.0f, 0.0f});   // crack
    s.Add(Noise{0.0f, 1.8f, 1.0f, {0.004f, 0.05f, 0.45f}, 2200.0f, 120.0f, 0.0f, 0.0f, 0.0f});  // roar
    s.Add(Tone{Wave::Sine, 0.0f, 1.6f, 70.0f, 28.0f, 0.9f, {0.003f, 0.05f, 0.5f}, 0, 0, 0});    // rumble
    s.Add(Noise{0.15f, 1.5f, 0.25f, {0.2f, 0.0f, 0.5f}, 600.0f, 200.0f, 0.0f, 11.0f, 0.6f});    // debris
    return s.Drive(2.5f).Normalize(0.92f).ToClip("Explosion");
}

// A boot on the ground: a dull thud and a little grit.
ClipRef Footstep(const char* name, int rate, float tone, uint32_t seed) {
    Synth s(0.16f, rate, seed);
    s.Add(Noise{0.0f, 0.16f, 0.8f, {0.002f, 0.0f, 0.025f}, 900.0f * tone, 500.0f * tone, 60.0f, 0.0f, 0.0f});
    s.Add(Tone{Wave::Sine, 0.0f, 0.1f, 110.0f * tone, 60.0f, 0.6f, {0.001f, 0.0f, 0.02f}, 0, 0, 0});
    s.Add(Noise{0.015f, 0.05f, 0.12f, {0.002f, 0.0f, 0.012f}, 0.0f, 0.0f, 3000.0f, 0.0f, 0.0f});
    return s.Normalize(0.7f).ToClip(name);
}

ClipRef Hit(int rate) {
    Synth s(0.22f, rate, 5u);
    s.Add(Noise{0.0f, 0.22f, 0.9f, {0.0005f, 0.0f, 0.03f}, 3000.0f, 900.0f, 0.0f, 0.0f, 0.0f});
    s.Add(Tone{Wave::Sine, 0.0f, 0.2f, 320.0f, 110.0f, 0.8f, {0.001f, 0.0f, 0.04f}, 0, 0, 0});
    return s.Drive(1.5f).Normalize(0.85f).ToClip("Hit");
}

// Wet: a flutter of low noise whose filter opens and closes, over a falling blob of a tone.
ClipRef Squish(int rate) {
    Synth s(0.4f, rate, 17u);
    s.Add(Noise{0.0f, 0.4f, 1.0f, {0.01f, 0.03f, 0.1f}, 1800.0f, 350.0f, 120.0f, 23.0f, 0.8f});
    s.Add(Tone{Wave::Triangle, 0.0f, 0.3f, 260.0f, 80.0f, 0.6f, {0.005f, 0.0f, 0.08f}, 18.0f, 0.15f, 900.0f});
    return s.Normalize(0.85f).ToClip("Squish");
}

ClipRef Punch(int rate) {
    Synth s(0.28f, rate, 23u);
    s.Add(Tone{Wave::Sine, 0.0f, 0.25f, 160.0f, 48.0f, 1.0f, {0.001f, 0.01f, 0.06f}, 0, 0, 0});
    s.Add(Noise{0.0f, 0.1f, 0.6f, {0.0005f, 0.0f, 0.02f}, 1600.0f, 600.0f, 0.0f, 0.0f, 0.0f});
    s.Add(Noise{0.0f, 0.02f, 0.3f, {0.0f, 0.0f, 0.004f}, 0.0f, 0.0f, 2500.0f, 0.0f, 0.0f});  // the slap
    return s.Drive(2.0f).Normalize(0.9f).ToClip("Punch");
}

// The classic pickup: two quick square notes, the second a fourth up, ringing out.
ClipRef Coin(int rate) {
    Synth s(0.5f, rate, 3u);
    s.Add(Tone{Wave::Square,
               0.0f,
               0.08f,
               Synth::NoteHz(83),
               Synth::NoteHz(83),
               0.35f,
               {0.001f, 0.07f, 0.0f},
               0,
               0,
               6000});
    s.Add(Tone{Wave::Square,
               0.075f,
               0.42f,
               Synth::NoteHz(88),
               Synth::NoteHz(88),
               0.35f,
               {0.001f, 0.02f, 0.16f},
               0,
               0,
               6000});
    return s.Normalize(0.75f).ToClip("Coin");
}

// A rising major arpeggio (the wave jingle).
ClipRef Jingle(int rate) {
    Synth s(1.1f, rate, 7u);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const float t = 0.11f * i;
        const float dur = i == 3 ? 1.1f - t : 0.3f;
        s.Add(Tone{Wave::Triangle,
                   t,
                   dur,
                   Synth::NoteHz(notes[i]),
                   Synth::NoteHz(notes[i]),
                   0.5f,
                   {0.003f, 0.02f, i == 3 ? 0.35f : 0.12f},
                   5.5f,
                   0.004f,
                   0});
        s.Add(Tone{Wave::Square,
                   t,
                   dur,
                   Synth::NoteHz(notes[i] + 12),
                   Synth::NoteHz(notes[i] + 12),
                   0.08f,
                   {0.003f, 0.0f, 0.08f},
                   0,
                   0,
                   5000});
    }
    return s.Normalize(0.8f).ToClip("Jingle");
}

// A brassy major fanfare chord with a sparkle and the hiss of a crowd rising behind it.
ClipRef Cheer(int rate) {
    Synth s(1.5f, rate, 31u);
    const int chord[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) {
        s.Add(Tone{Wave::Saw,
                   0.0f,
                   0.12f,
                   Synth::NoteHz(chord[i] - 5),
                   Synth::NoteHz(chord[i] - 5),
                   0.14f,
                   {0.01f, 0.06f, 0.05f},
                   0,
                   0,
                   2500});
        s.Add(Tone{Wave::Saw,
                   0.14f,
                   1.36f,
                   Synth::NoteHz(chord[i]),
                   Synth::NoteHz(chord[i]),
                   0.16f,
                   {0.02f, 0.5f, 0.4f},
                   5.0f,
                   0.006f,
                   2800});
    }
    for (int i = 0; i < 6; ++i) {
        const float t = 0.2f + 0.09f * i;
        s.Add(Tone{Wave::Sine,
                   t,
                   0.25f,
                   Synth::NoteHz(84 + (i % 3) * 4),
                   Synth::NoteHz(84 + (i % 3) * 4),
                   0.12f,
                   {0.002f, 0.0f, 0.08f},
                   0,
                   0,
                   0});
    }
    s.Add(Noise{0.05f, 1.45f, 0.35f, {0.3f, 0.3f, 0.4f}, 2600.0f, 1800.0f, 500.0f, 7.0f, 0.5f});
    return s.Normalize(0.85f).ToClip("Cheer");
}

ClipRef Click(int rate) {
    Synth s(0.045f, rate, 2u);
    s.Add(Tone{Wave::Sine, 0.0f, 0.045f, 1900.0f, 1500.0f, 0.8f, {0.0005f, 0.0f, 0.007f}, 0, 0, 0});
    s.Add(Noise{0.0f, 0.01f, 0.3f, {0.0f, 0.0f, 0.002f}, 0.0f, 0.0f, 4000.0f, 0.0f, 0.0f});
    return s.Normalize(0.6f).ToClip("Click");
}

// The menu's other buttons: a lower falling click for back, a short high tick for next and previous,
// and a rising two-note chime for the special (buy and select) buttons.
ClipRef ClickBack(int rate) {
    Synth s(0.07f, rate, 3u);
    s.Add(Tone{Wave::Sine, 0.0f, 0.07f, 1100.0f, 650.0f, 0.8f, {0.0005f, 0.0f, 0.012f}, 0, 0, 0});
    s.Add(Noise{0.0f, 0.01f, 0.25f, {0.0f, 0.0f, 0.002f}, 0.0f, 0.0f, 3000.0f, 0.0f, 0.0f});
    return s.Normalize(0.6f).ToClip("ClickBack");
}

ClipRef ClickNext(int rate) {
    Synth s(0.03f, rate, 4u);
    s.Add(Tone{Wave::Triangle, 0.0f, 0.03f, 2600.0f, 2400.0f, 0.8f, {0.0003f, 0.0f, 0.005f}, 0, 0, 0});
    return s.Normalize(0.55f).ToClip("ClickNext");
}

ClipRef ClickSpecial(int rate) {
    Synth s(0.32f, rate, 5u);
    s.Add(Tone{Wave::Triangle,
               0.0f,
               0.14f,
               Synth::NoteHz(76),
               Synth::NoteHz(76),
               0.6f,
               {0.002f, 0.0f, 0.05f},
               0,
               0,
               0});
    s.Add(Tone{Wave::Triangle,
               0.1f,
               0.22f,
               Synth::NoteHz(83),
               Synth::NoteHz(83),
               0.7f,
               {0.002f, 0.0f, 0.1f},
               0,
               0,
               0});
    return s.Normalize(0.7f).ToClip("ClickSpecial");
}

// A low, wavering "uhhhh" through the nose: a buzzing saw with vibrato, dark filter, breath.
ClipRef ZombieGroan(int rate) {
    Synth s(1.5f, rate, 41u);
    s.Add(Tone{Wave::Saw, 0.0f, 1.5f, 105.0f, 78.0f, 0.7f, {0.25f, 0.4f, 0.5f}, 4.5f, 0.05f, 650.0f});
    s.Add(Tone{Wave::Saw, 0.0f, 1.5f, 107.0f, 80.0f, 0.4f, {0.3f, 0.3f, 0.5f}, 3.1f, 0.04f, 420.0f});
    s.Add(Noise{0.0f, 1.5f, 0.25f, {0.2f, 0.4f, 0.5f}, 900.0f, 500.0f, 150.0f, 9.0f, 0.6f});
    return s.Drive(1.8f).Normalize(0.8f).ToClip("ZombieGroan");
}

// Two bars at 120 beats a minute in A minor: kick, off-beat hats, a saw bass and a plucked lead.
ClipRef MusicLoop(int rate) {
    const float beat = 0.5f, loop = 8 * beat;
    Synth s(loop + 1.0f, rate, 61u);
    for (int b = 0; b < 8; ++b) {
        const float t = b * beat;
        s.Add(Tone{Wave::Sine, t, 0.3f, 140.0f, 42.0f, 0.8f, {0.001f, 0.0f, 0.09f}, 0, 0, 0});
        s.Add(Noise{t + beat * 0.5f, 0.08f, 0.18f, {0.001f, 0.0f, 0.02f}, 0.0f, 0.0f, 6000.0f, 0.0f, 0.0f});
        if (b % 4 == 2)
            s.Add(Noise{t, 0.2f, 0.35f, {0.001f, 0.0f, 0.06f}, 4000.0f, 1500.0f, 300.0f, 0, 0});  // snare
    }
    const int bass[] = {45, 45, 48, 48, 43, 43, 40, 43};
    for (int b = 0; b < 8; ++b) {
        for (int e = 0; e < 2; ++e) {
            const float t = b * beat + e * beat * 0.5f;
            s.Add(Tone{Wave::Saw,
                       t,
                       beat * 0.45f,
                       Synth::NoteHz(bass[b]),
                       Synth::NoteHz(bass[b]),
                       0.3f,
                       {0.003f, 0.05f, 0.12f},
                       0,
                       0,
                       700.0f});
        }
    }
    const int lead[] = {69, 72, 76, 72, 67, 71, 74, 71, 64, 67, 71, 67, 62, 67, 71, 74};
    for (int i = 0; i < 16; ++i) {
        s.Add(Tone{Wave::Triangle,
                   i * beat * 0.5f,
                   beat * 0.5f,
                   Synth::NoteHz(lead[i] + 12),
                   Synth::NoteHz(lead[i] + 12),
                   0.16f,
                   {0.002f, 0.0f, 0.1f},
                   0,
                   0,
                   0});
    }
    return s.FoldLoop(loop).Normalize(0.8f).ToClip("MusicLoop");
}

// Wind over an empty town: dark noise breathing slowly, a far hum underneath.
ClipRef AmbientLoop(int rate) {
    const float loop = 6.0f, fade = 1.0f;
    Synth s(loop + fade, rate, 73u);
    s.Add(Noise{0.0f, loop + fade, 0.8f, {0.0f, 0.0f, 0.0f}, 500.0f, 500.0f, 80.0f, 1.0f / 3.0f, 0.5f});
    s.Add(Noise{0.0f, loop + fade, 0.35f, {0.0f, 0.0f, 0.0f}, 1400.0f, 1400.0f, 600.0f, 0.5f, 0.7f});
    s.Add(Tone{Wave::Sine, 0.0f, loop + fade, 55.0f, 55.0f, 0.12f, {0.0f, 0.0f, 0.0f}, 0.25f, 0.01f, 0});
    return s.CrossfadeLoop(loop, fade).Normalize(0.5f).ToClip("AmbientLoop");
}

}  // namespace

SoundSet SoundSet::Build(int rate) {
    SoundSet set;
    set.clips_ = {Gunshot("ShotSmall", rate, 0.0f),
                  Gunshot("ShotMid", rate, 1.0f),
                  Gunshot("ShotHeavy", rate, 2.0f),
                  Explosion(rate),
                  Footstep("Footstep1", rate, 1.0f, 51u),
                  Footstep("Footstep2", rate, 0.8f, 52u),
                  Hit(rate),
                  Squish(rate),
                  Punch(rate),
                  Coin(rate),
                  Cheer(rate),
                  Jingle(rate),
                  Click(rate),
                  ClickBack(rate),
                  ClickNext(rate),
                  ClickSpecial(rate),
                  ZombieGroan(rate),
                  MusicLoop(rate),
                  AmbientLoop(rate),
                  ZombieDie(0, rate),
                  ZombieDie(1, rate),
                  ZombieDie(2, rate),
                  ZombieDie(3, rate),
                  DeathCry(rate)};
    return set;
}

const SoundSet& SoundSet::Game() {
    static const SoundSet set = Build();
    return set;
}

ClipRef SoundSet::Get(std::string_view name) const {
    for (const ClipRef& c : clips_) {
        if (c->Name() == name) return c;
    }
    return nullptr;
}

}  // namespace dw
