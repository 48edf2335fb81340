// Audio source state driven through the simulated device: playback, pitch, pause, one-shot pool.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Plays generated tones through AudioSource components on a simulated device, steps the world
// frame by frame, and reads the outcome from the sources' time and state, the number of active
// voices and the device's gains. The fixture sets up the world and its audio system, and Tone
// makes clips of a chosen length, which decides when a voice should end. The listener's volume and
// pause are static and shared between tests, so they are put back after each one.
ClipRef Tone(const char* name, float seconds, int rate = 22050) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(i * 0.1));
    return std::make_shared<AudioClip>(name, rate, std::move(s));
}

class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(int voices = 32) {
        system = tw.world().AddSystem(CreateNullAudioSystem(tw.world(), voices));
        // The cast is valid because the system was made by CreateNullAudioSystem just above; with
        // another device it would not be.
        device = static_cast<NullAudioDevice*>(&system->device());
    }
    void TearDown() override {
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
    }
    // Seconds until the source stops playing (frames of 1/60 s, at most `limit`).
    double TimeToEnd(AudioSource& s, double limit = 10.0) {
        // If the source never stops, the loop ends at the limit and the returned time fails the
        // caller's check instead of hanging the test.
        double t = 0.0;
        while (s.IsPlaying() && t < limit) {
            tw.Frame();
            t += tw.frameTime();
        }
        return t;
    }
    test::TestWorld tw;
    AudioSystem* system = nullptr;
    NullAudioDevice* device = nullptr;
};

TEST_F(AudioFixture, ClipEndsAfterItsLengthScaledByPitch) {
    const struct {
        float pitch;
        double seconds;
    } cases[] = {{1.0f, 0.5}, {0.6f, 0.5 / 0.6}, {2.0f, 0.25}};
    auto* src = tw.MakeWith<AudioSource>("Speaker");
    src->clip = Tone("beep", 0.5f);
    for (const auto& c : cases) {
        // The same source is played again after it ran out, so each round also shows that a
        // finished clip starts anew from 0.
        src->pitch = c.pitch;
        src->Play();
        EXPECT_TRUE(src->IsPlaying());
        // The end can be seen only at frame borders, so two and a half frames of slack are
        // allowed.
        EXPECT_NEAR(TimeToEnd(*src), c.seconds, 2.5 / 60.0) << "pitch " << c.pitch;
        EXPECT_FLOAT_EQ(src->time, 0.0f);
    }
    EXPECT_EQ(system->ActiveVoiceCount(), 0);
}

TEST_F(AudioFixture, PauseHoldsTimeStopResetsAndLoopKeepsGoing) {
    auto* src = tw.MakeWith<AudioSource>("Speaker");
    src->clip = Tone("hum", 1.0f);
    src->Play();
    tw.Frames(30);
    const float t = src->time;
    // One of the 30 frames goes into starting the voice, which leaves about 29 frames of playing
    // time.
    EXPECT_NEAR(t, 29.0f / 60.0f, 0.02f);
    src->Pause();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(src->IsPaused());
    // Two seconds is longer than the clip, so a pause that did not hold would let it run out.
    tw.Frames(120);
    EXPECT_FLOAT_EQ(src->time, t);
    src->UnPause();
    tw.Frames(12);
    EXPECT_NEAR(src->time, t + 12.0f / 60.0f, 0.02f);
    src->Stop();
    tw.Frame();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_FLOAT_EQ(src->time, 0.0f);
    EXPECT_EQ(system->ActiveVoiceCount(), 0);

    src->loop = true;
    src->Play();
    tw.Frames(150);  // 2.5 clip lengths
    EXPECT_TRUE(src->IsPlaying());
    // After 2.5 lengths of a one-second clip the time has wrapped to about 0.5.
    EXPECT_GT(src->time, 0.3f);
    EXPECT_LT(src->time, 0.7f);
}

TEST_F(AudioFixture, VolumePitchAndMasterVolumeReachTheDevice) {
    auto* src = tw.MakeWith<AudioSource>("Speaker");
    src->clip = Tone("hum", 2.0f);
    src->volume = 0.5f;
    src->Play();
    AudioListener::volume = 0.25f;
    tw.Frame();
    ASSERT_EQ(system->ActiveVoiceCount(), 1);
    int voice = -1;
    // The source does not tell its voice number, but just one voice is active, so the search finds
    // the right one.
    for (int v = 0; v < device->VoiceCount(); ++v) {
        if (device->IsActive(v)) voice = v;
    }
    ASSERT_GE(voice, 0);
    // The listener's volume stays out of the voice's gain: 0.5 remains 0.5 and is not multiplied
    // down to 0.125.
    EXPECT_FLOAT_EQ(device->Gain(voice), 0.5f);
    EXPECT_FLOAT_EQ(device->MasterGain(), 0.25f);
    src->pitch = 0.6f;
    src->volume = 3.0f;  // out of range: clamped
    AudioListener::volume = -1.0f;
    tw.Frame();
    EXPECT_FLOAT_EQ(device->Pitch(voice), 0.6f);
    EXPECT_FLOAT_EQ(device->Gain(voice), 1.0f);
    EXPECT_FLOAT_EQ(device->MasterGain(), 0.0f);
}

class SmallPoolFixture : public AudioFixture {
protected:
    // Four voices: one for the looping clip, which leaves three for one-shots.
    SmallPoolFixture() : AudioFixture(4) {}
};

TEST_F(SmallPoolFixture, OneShotsShareThePoolAndNeverCutTheOwnClip) {
    auto* src = tw.MakeWith<AudioSource>("Gun");
    src->clip = Tone("music", 5.0f);
    src->loop = true;
    src->Play();
    tw.Frame();
    const ClipRef shot = Tone("shot", 0.2f);
    // Six shots compete for three free voices, so the count below is 4 and the loop keeps its own.
    for (int i = 0; i < 6; ++i) src->PlayOneShot(shot, 0.5f);
    tw.Frame();
    EXPECT_EQ(system->ActiveVoiceCount(), 4);
    EXPECT_TRUE(src->IsPlaying());
    tw.Seconds(0.3);
    EXPECT_EQ(system->ActiveVoiceCount(), 1);  // the shots ended, the loop plays on
    EXPECT_TRUE(src->IsPlaying());

    // A one-shot on a paused source waits with it; more than the pending limit in a frame is safe.
    src->Pause();
    for (int i = 0; i < AudioSource::kMaxPendingOneShots + 5; ++i) src->PlayOneShot(shot);
    // Read before a frame has run, while the requests are still waiting; those above the limit are
    // dropped.
    EXPECT_EQ(src->PendingOneShotCount(), AudioSource::kMaxPendingOneShots);
    tw.Seconds(1.0);
    // Paused voices stay taken: the clip and three shots are still there after a second, though a
    // shot lasts 0.2 s.
    EXPECT_EQ(system->ActiveVoiceCount(), 4);
    src->UnPause();
    tw.Seconds(0.3);
    EXPECT_EQ(system->ActiveVoiceCount(), 1);
    src->PlayOneShot(nullptr);  // ignored
    tw.Frame();
}

TEST_F(AudioFixture, TheListenerPauseHoldsEverySoundEvenThoseStartedDuringIt) {
    auto* before = tw.MakeWith<AudioSource>("PlayingBefore");
    before->clip = Tone("hum", 2.0f);
    before->Play();
    auto* selfPaused = tw.MakeWith<AudioSource>("PausedByItself");
    selfPaused->clip = Tone("drone", 2.0f);
    selfPaused->Play();
    auto* menu = tw.MakeWith<AudioSource>("PauseMenu");
    menu->clip = Tone("tune", 4.0f);
    menu->ignoreListenerPause = true;
    menu->Play();
    tw.Frames(30);
    selfPaused->Pause();
    tw.Frame();

    AudioListener::pause = true;
    // Made and started while paused: a new source's clip and a one-shot.
    auto* during = tw.MakeWith<AudioSource>("MadeDuring");
    during->clip = Tone("siren", 2.0f);
    during->Play();
    during->PlayOneShot(Tone("shot", 0.2f));
    tw.Frame();
    // Taken one frame into the pause, so the start of the new sounds is already dealt with and
    // later changes are real playing time.
    const float tBefore = before->time, tSelf = selfPaused->time, tDuring = during->time, tMenu = menu->time;
    tw.Seconds(1.0);
    EXPECT_FLOAT_EQ(before->time, tBefore) << "a clip playing when the pause came holds";
    EXPECT_FLOAT_EQ(during->time, tDuring) << "a clip started during the pause holds from its start";
    EXPECT_NEAR(tDuring, 0.0f, 1.0f / 60.0f);
    // Four clips, including the one paused by itself, and the one-shot make 5.
    EXPECT_EQ(system->ActiveVoiceCount(), 5) << "the 0.2 s one-shot waits too";
    EXPECT_NEAR(menu->time, tMenu + 1.0f, 0.05f) << "a source that ignores the pause plays on";
    EXPECT_TRUE(before->IsPlaying()) << "the listener pause leaves the sources' own state alone";

    AudioListener::pause = false;
    tw.Seconds(0.5);
    EXPECT_NEAR(before->time, tBefore + 0.5f, 0.05f);
    EXPECT_NEAR(during->time, tDuring + 0.5f, 0.05f);
    EXPECT_EQ(system->ActiveVoiceCount(), 4) << "the one-shot played out";
    EXPECT_FLOAT_EQ(selfPaused->time, tSelf) << "a source paused by itself stays paused";
    selfPaused->UnPause();
    tw.Seconds(0.5);
    EXPECT_NEAR(selfPaused->time, tSelf + 0.5f, 0.05f);
}

TEST_F(AudioFixture, SourcesGoingAwayFreeTheirVoicesAndTheListIsStable) {
    auto* a = tw.MakeWith<AudioSource>("A");
    GameObject* bObj = tw.Make("B");
    auto* b = bObj->AddComponent<AudioSource>();
    auto* c = tw.MakeWith<AudioSource>("C");
    for (AudioSource* s : {a, b, c}) {
        s->clip = Tone("x", 3.0f);
        s->Play();
    }
    tw.Frame();
    EXPECT_EQ(system->ActiveVoiceCount(), 3);
    std::vector<AudioSource*> list;
    system->GetAllSources(list);
    // The list is in the order in which the sources were made.
    EXPECT_EQ(list, (std::vector<AudioSource*>{a, b, c}));

    // Switching the object off ends its clip, frees the voice and takes the source off the list.
    bObj->SetActive(false);
    tw.Frame();
    EXPECT_EQ(system->ActiveVoiceCount(), 2);
    EXPECT_FALSE(b->IsPlaying());
    system->GetAllSources(list);
    EXPECT_EQ(list, (std::vector<AudioSource*>{a, c}));

    c->PlayOneShot(Tone("y", 3.0f));
    tw.Frame();
    // The clips of a and c plus the one-shot of c.
    EXPECT_EQ(system->ActiveVoiceCount(), 3);
    // Both voices of c must go, its clip and its one-shot, which leaves 3 - 2 = 1 for a.
    tw->Destroy(&c->gameObject());
    tw.Frames(2);
    EXPECT_EQ(system->ActiveVoiceCount(), 1);
}

}  // namespace
}  // namespace dw
