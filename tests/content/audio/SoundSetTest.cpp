// The synthesised sound set: every sound present, audible, unclipped, of a sensible length and
// character. With DEADWAVE_SOUND_DIR set, the sounds are also written there as WAV files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "content/audio/SoundSet.h"
#include "content/audio/Synth.h"
#include "content/audio/WavFile.h"

namespace dw {
namespace {

// The length is that of the whole clip; the other readings cover only the window that was
// measured.
struct Measure {
    float length = 0, peak = 0, rms = 0;
    int fullScale = 0;             // samples at the 16-bit limit (clipping)
    float crossingsPerSecond = 0;  // brightness / pitch proxy
};

// Measures the samples between two times in seconds. The function hides the struct of the same
// name, so the type has to be written "struct Measure" here, and callers take the result with
// auto.
Measure Measure(const AudioClip& c, float from = 0.0f, float to = 1e9f) {
    struct Measure m;
    m.length = c.Length();
    const auto& s = c.Samples();
    // Both ends are clamped to the sample count: the huge default end means the whole clip, and a
    // window starting past the end is empty.
    const size_t a = std::min(s.size(), static_cast<size_t>(from * c.SampleRate()));
    const size_t b = std::min(s.size(), static_cast<size_t>(to * c.SampleRate()));
    double sum = 0;
    int crossings = 0;
    for (size_t i = a; i < b; ++i) {
        const float v = s[i] / 32768.0f;
        m.peak = std::max(m.peak, std::fabs(v));
        sum += double(v) * v;
        if (s[i] == 32767 || s[i] == -32768) ++m.fullScale;
        // A crossing is a change of sign between neighbours, with zero counted as positive. The
        // first sample of the window has no neighbour inside it and is skipped. A steady 100 Hz
        // sine crosses twice per cycle, about 200 times a second.
        if (i > a && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    }
    // An empty window keeps its zeros instead of dividing by zero.
    if (b > a) {
        m.rms = static_cast<float>(std::sqrt(sum / double(b - a)));
        m.crossingsPerSecond = crossings / (float(b - a) / c.SampleRate());
    }
    return m;
}

TEST(SoundSet, EverySoundIsAudibleUnclippedAndOfItsLength) {
    const SoundSet& set = SoundSet::Game();
    const struct {
        const char* name;
        float minLen, maxLen;
    } table[] = {{"ShotSmall", 0.15f, 0.4f},    {"ShotMid", 0.3f, 0.6f},     {"ShotHeavy", 0.5f, 0.9f},
                 {"Explosion", 1.2f, 2.5f},     {"Footstep1", 0.08f, 0.25f}, {"Footstep2", 0.08f, 0.25f},
                 {"Hit", 0.1f, 0.35f},          {"Squish", 0.2f, 0.6f},      {"Punch", 0.15f, 0.4f},
                 {"Coin", 0.3f, 0.7f},          {"Cheer", 1.0f, 2.5f},       {"Jingle", 0.6f, 1.6f},
                 {"Click", 0.02f, 0.08f},       {"ClickBack", 0.03f, 0.1f},  {"ClickNext", 0.015f, 0.06f},
                 {"ClickSpecial", 0.2f, 0.45f}, {"ZombieGroan", 0.8f, 2.5f}, {"MusicLoop", 3.0f, 12.0f},
                 {"AmbientLoop", 3.0f, 12.0f},  {"ZombieDie1", 0.3f, 0.8f},  {"ZombieDie2", 0.3f, 0.8f},
                 {"ZombieDie3", 0.3f, 0.8f},    {"ZombieDie4", 0.3f, 0.8f},  {"DeathCry", 0.6f, 1.2f}};
    // Equal sizes, together with the lookup of each row, mean that a sound added to the set also
    // needs a row here.
    ASSERT_EQ(std::size(table), std::size(SoundSet::kNames));
    // Null when the variable is unset, and then no file is written.
    const char* outDir = std::getenv("DEADWAVE_SOUND_DIR");
    for (const auto& row : table) {
        const ClipRef c = set.Get(row.name);
        ASSERT_TRUE(c) << row.name;
        const auto m = Measure(*c);
        EXPECT_GE(m.length, row.minLen) << row.name;
        EXPECT_LE(m.length, row.maxLen) << row.name;
        EXPECT_GT(m.peak, 0.3f) << row.name;
        // Leaves headroom: 0.96 of full scale is about 31457 of 32768.
        EXPECT_LT(m.peak, 0.96f) << row.name;
        EXPECT_EQ(m.fullScale, 0) << row.name;
        EXPECT_GT(m.rms, 0.02f) << row.name;
        // Ends in silence (no click at the cut), loops excepted.
        if (std::strstr(row.name, "Loop") == nullptr) {
            // 200 is about 0.6 percent of full scale.
            EXPECT_LT(std::abs(c->Samples().back()), 200) << row.name;
        }
        if (outDir) {
            EXPECT_TRUE(WavFile::Write(*c, std::string(outDir) + "/" + row.name + ".wav"));
        }
    }
    EXPECT_EQ(set.Get("NoSuchSound"), nullptr);
    EXPECT_EQ(set.Get(""), nullptr);
}

// The crossing rate stands in for brightness. Only the first 40 ms of each shot is compared, so
// the tails, which differ in length, do not weigh in.
TEST(SoundSet, HeavierGunsAreLongerAndDarker) {
    const SoundSet& set = SoundSet::Game();
    const auto s = Measure(*set.Get("ShotSmall"), 0.0f, 0.04f);
    const auto m = Measure(*set.Get("ShotMid"), 0.0f, 0.04f);
    const auto h = Measure(*set.Get("ShotHeavy"), 0.0f, 0.04f);
    EXPECT_GT(s.crossingsPerSecond, m.crossingsPerSecond);
    EXPECT_GT(m.crossingsPerSecond, h.crossingsPerSecond);
    EXPECT_LT(set.Get("ShotSmall")->Length(), set.Get("ShotMid")->Length());
    EXPECT_LT(set.Get("ShotMid")->Length(), set.Get("ShotHeavy")->Length());
    // The explosion is a low roar: darker than any gun, and it lasts.
    EXPECT_LT(Measure(*set.Get("Explosion"), 0.1f, 1.0f).crossingsPerSecond, h.crossingsPerSecond);
    // Still loud late in the clip, at the same RMS floor that the table test sets for whole
    // sounds.
    EXPECT_GT(Measure(*set.Get("Explosion"), 0.8f, 1.0f).rms, 0.02f);
}

// Pitch is read as half the crossing rate. For the coin, 1319 Hz over the 0.2 s window makes about
// 528 crossings, or 2638 a second, and half of that is 1319 again.
TEST(SoundSet, TonalSoundsSitAtTheirPitch) {
    const SoundSet& set = SoundSet::Game();
    // The coin's ringing second note is E6 (1319 Hz): two zero crossings per cycle.
    EXPECT_NEAR(Measure(*set.Get("Coin"), 0.1f, 0.3f).crossingsPerSecond / 2.0f, 1319.0f, 60.0f);
    // The hero's voice: its death cry falls, from a shout to a groan.
    const ClipRef cry = set.Get("DeathCry");
    // The windows sit near the start and near the end of the cry, so a falling pitch shows as
    // fewer crossings in the second.
    EXPECT_GT(Measure(*cry, 0.02f, 0.15f).crossingsPerSecond, Measure(*cry, 0.6f, 0.8f).crossingsPerSecond);
    // The zombies' dying cries are low voices too, and no two share a length.
    std::vector<float> lengths;
    for (const char* name : {"ZombieDie1", "ZombieDie2", "ZombieDie3", "ZombieDie4"}) {
        const ClipRef c = set.Get(name);
        EXPECT_LT(Measure(*c, 0.1f, 0.3f).crossingsPerSecond / 2.0f, 400.0f) << name;
        // Checked against the earlier lengths only, which covers each pair once.
        for (float l : lengths) EXPECT_NE(l, c->Length()) << name;
        lengths.push_back(c->Length());
    }
    // The groan is a low voice, under 250 Hz of crossings once its breath is filtered out.
    EXPECT_LT(Measure(*set.Get("ZombieGroan"), 0.3f, 1.0f).crossingsPerSecond / 2.0f, 250.0f);
}

// When a loop repeats, its last sample is followed by its first. That step may not exceed the
// largest step inside the clip, nor 3000, about 9 percent of full scale, which still binds when
// the clip itself has large steps.
TEST(SoundSet, LoopsJoinWithoutAJump) {
    const SoundSet& set = SoundSet::Game();
    for (const char* name : {"MusicLoop", "AmbientLoop"}) {
        const auto& s = set.Get(name)->Samples();
        // Makes sure that front and back exist before they are read.
        ASSERT_GT(s.size(), 2u);
        int maxStep = 0;
        for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), maxStep) << name;
        EXPECT_LT(std::abs(s.front() - s.back()), 3000) << name;
    }
}

TEST(Synth, SweepsFiltersAndEnvelopes) {
    Synth s(1.0f, 8000);
    // The tone climbs from 100 to 400, so the last fifth of the clip must cross zero more often
    // than the first.
    s.Add(Synth::Tone{Synth::Wave::Sine, 0.0f, 1.0f, 100.0f, 400.0f, 0.5f, {0.0f, 1.0f, 0.0f}, 0, 0, 0});
    const ClipRef up = s.ToClip("up");
    EXPECT_LT(Measure(*up, 0.0f, 0.2f).crossingsPerSecond, Measure(*up, 0.8f, 1.0f).crossingsPerSecond);
    Synth n(1.0f, 8000, 9u);
    n.Add(Synth::Noise{0.0f, 1.0f, 0.5f, {0.0f, 0.0f, 0.1f}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    const ClipRef burst = n.ToClip("burst");
    EXPECT_GT(Measure(*burst, 0.0f, 0.1f).rms, 5.0f * Measure(*burst, 0.5f, 0.6f).rms);  // decayed
    // Shares the burst's 9u, but holds its level and is filtered. The burst fades, so only its
    // loud first 0.05 s serves as the bright reference.
    Synth dark(1.0f, 8000, 9u);
    dark.Add(Synth::Noise{0.0f, 1.0f, 0.5f, {0.0f, 1.0f, 0.0f}, 300.0f, 300.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_LT(Measure(*dark.ToClip("d")).crossingsPerSecond,
              0.5f * Measure(*burst, 0.0f, 0.05f).crossingsPerSecond);
    // With no length there are no samples to find a peak in; Normalize and ToClip must still give
    // a valid, empty clip.
    Synth empty(0.0f);
    EXPECT_TRUE(empty.Normalize(0.9f).ToClip("e")->Samples().empty());
}

}  // namespace
}  // namespace dw
