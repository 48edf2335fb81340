// The camera rig as a player sees it: following, slow motion in real time with its pitch rules,
// pause, the zoom table of the three cameras, the death camera, the damage overlay, the explosion's
// shake and the hub's effects and sounds.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "player/HeroFixture.h"

namespace dw::test {
namespace {

// The offset is taken before the hero moves and is measured from the pistol, which hangs in the
// hero's hand, so the hero's jump carries the camera's target along with it.
TEST(FollowCam, FollowsTheWeaponWithSmoothingAtAFixedOffset) {
    HeroWorld hw;
    const Vec3 offset = hw.cam->transform().Position() - hw.pistol->transform().Position();
    hw.hero->transform().SetPosition({0, 0, -4});
    hw.Seconds(0.1);
    // The jump is 4 units toward negative z, so a camera that trails has the larger z and the gap
    // is positive. A rig that snapped to its target would give about 0 here.
    const float gap = hw.cam->transform().Position().z - (hw.pistol->transform().Position().z + offset.z);
    EXPECT_GT(gap, 1.0f) << "lags behind right after the move";
    hw.Seconds(2.0);
    EXPECT_NEAR(hw.cam->transform().Position().z, hw.pistol->transform().Position().z + offset.z, 0.02f);
    EXPECT_NEAR(hw.cam->transform().Position().y, hw.pistol->transform().Position().y + offset.y, 0.02f);
}

// The length is in scaled seconds, so at scale 0.4 a length of 1 takes 1 / 0.4 = 2.5 real seconds
// and 2 takes 5. Each case checks 0.1 s either side of that end. The fixed step shrinks with the
// scale, 0.02 × 0.4 = 0.008, and must come back with it.
TEST(FollowCamSlowMotion, LastsItsLengthOverPointFourInRealTime) {
    struct Case {
        float dur;
        double before, after;  // real seconds: still slow / back at normal speed
    } cases[] = {{1.0f, 2.4, 2.6}, {2.0f, 4.9, 5.1}};
    for (const Case& c : cases) {
        HeroWorld hw;
        hw.cam->SlowMO(c.dur);
        hw.RealSeconds(c.before);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0.4f) << c.dur;
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.008f) << c.dur;
        hw.RealSeconds(c.after - c.before);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << c.dur << ": eased back within a few frames";
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f) << c.dur;
    }
}

// The first call alone would last 5 / 0.4 = 12.5 real seconds. The second, made at 1.0, ends at
// 1.0 + 2.5 = 3.5, so the checks fall at 3.4 and 3.6. A later call can thus cut a longer slow
// motion short; lengths neither add up nor extend.
TEST(FollowCamSlowMotion, OverlappingCallsEndAtTheFirstEnd) {
    HeroWorld hw;
    hw.cam->SlowMO(5.0f);
    hw.RealSeconds(1.0);
    hw.cam->SlowMO(1.0f);  // ends 1 scaled second from now, before the first
    hw.RealSeconds(2.4);
    EXPECT_TRUE(hw.cam->isSlowMo);
    hw.RealSeconds(0.2);
    EXPECT_FALSE(hw.cam->isSlowMo);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST(FollowCamSlowMotion, PitchDropsToPointSixExceptOnTheHero) {
    HeroWorld hw;
    GameObject* radio = hw.world().CreateObject("Radio");
    AudioSource* other = radio->AddComponent<AudioSource>();
    hw.cam->auds.emplace_back(other);  // gathered as if present at set-up
    // A known starting pitch lets the check below tell an untouched source from one that was
    // changed.
    hw.hero->aud->pitch = 1.0f;
    hw.cam->SlowMO(1.0f);
    EXPECT_FLOAT_EQ(other->pitch, 0.6f);
    EXPECT_FLOAT_EQ(hw.camAudio->pitch, 0.6f);
    EXPECT_FLOAT_EQ(hw.hero->aud->pitch, 1.0f) << "the hero's own source keeps its pitch";
    hw.RealSeconds(2.6);
    EXPECT_FLOAT_EQ(other->pitch, 1.0f);
    EXPECT_FLOAT_EQ(hw.camAudio->pitch, 1.0f);
}

// A slow motion of 0.5 ends after 0.5 / 0.4 = 1.25 real seconds, so 1.4 is past it. The pitch then
// has to be 1.0 and not the earlier boost of 1.1: the end writes a fixed value and does not
// restore what was there before.
TEST(FollowCamSlowMotion, TheBoostPitchAndASlowMotionEndingDuringIt) {
    HeroWorld hw;
    AudioSource* last = hw.cam->auds.back().Get();
    hw.cam->FastMO(1.1f);
    EXPECT_FLOAT_EQ(last->pitch, 1.1f);
    hw.cam->SlowMO(0.5f);
    hw.RealSeconds(1.4);
    EXPECT_FLOAT_EQ(last->pitch, 1.0f) << "the end of slow motion resets every gathered source";
}

TEST(FollowCamSlowMotion, PauseHoldsTimeAtZeroAndResumeGoesBackToSlow) {
    HeroWorld hw;
    hw.cam->SlowMO(1.0f);
    // Half a real second uses 0.5 × 0.4 = 0.2 of the scaled second, leaving 0.8, which is 2.0 real
    // seconds once play resumes. The 2.1 waited after the pause covers that.
    hw.RealSeconds(0.5);
    hw.logic->Pause();
    hw.RealSeconds(5.0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "the camera leaves the time scale to the pause";
    EXPECT_TRUE(hw.cam->isSlowMo) << "slow motion's end does not run in paused time";
    hw.logic->UnPause();
    hw.Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.4f);
    hw.RealSeconds(2.1);
    EXPECT_FALSE(hw.cam->isSlowMo);
}

// The same pause without slow motion, so the scale has to return to 1 and not to 0.4.
TEST(FollowCamSlowMotion, PauseStopsScaledTimeAndUnPauseRestoresIt) {
    HeroWorld hw;
    hw.logic->Pause();
    const double before = Time::Now();
    // RealSeconds counts frames, 1.0 / 0.02 = 50 of them, so the world keeps being stepped while
    // the scaled clock stands still.
    hw.RealSeconds(1.0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::Now(), before) << "no scaled time passes while paused";
    hw.logic->UnPause();
    hw.Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_GT(Time::Now(), before);
}

// The fixture starts the cameras at a field of view of 60 and a size of 1.8, between the two
// targets of each kind. Every case therefore has to move its value, down when not aiming and up
// when aiming.
TEST(FollowCamZoom, OnlyTheFirstEnabledCameraEasesToItsZoomTarget) {
    struct Case {
        int enabled;  // the one enabled camera
        bool aiming;
        float target;  // its field of view, or size for the orthographic one
    } cases[] = {{0, false, 54},  {0, true, 69},  {1, false, 1.5f},
                 {1, true, 2.1f}, {2, false, 54}, {2, true, 69}};
    for (const Case& c : cases) {
        HeroWorld hw;
        for (int i = 0; i < 3; ++i) hw.cams[static_cast<size_t>(i)]->SetEnabled(i == c.enabled);
        float fov[3], size[3];
        for (int i = 0; i < 3; ++i) {
            fov[i] = hw.cams[static_cast<size_t>(i)]->fieldOfView;
            size[i] = hw.cams[static_cast<size_t>(i)]->orthographicSize;
        }
        hw.fire->touched = c.aiming;
        hw.Seconds(2.0);
        for (int i = 0; i < 3; ++i) {
            const Camera* cam = hw.cams[static_cast<size_t>(i)];
            const bool eased = i == c.enabled;
            const std::string label = "camera " + std::to_string(i) + " of " + std::to_string(c.enabled) +
                                      (c.aiming ? ", aiming" : "");
            // Camera 1 is the orthographic one, so it eases its size and the others their field of
            // view. Of the six values compared in a case, one may change and the other five must
            // keep what they had before the wait.
            EXPECT_NEAR(cam->fieldOfView, eased && i != 1 ? c.target : fov[i], 0.01f) << label;
            EXPECT_NEAR(cam->orthographicSize, eased && i == 1 ? c.target : size[i], 0.01f) << label;
        }
    }
}

TEST(FollowCamDeath, StartsTheEnabledCameraDeathMoveOnce) {
    HeroWorld hw;
    auto* a0 = hw.cams[0]->gameObject().AddComponent<Animator>();
    auto* a2 = hw.cams[2]->gameObject().AddComponent<Animator>();
    // The animators start switched off, so finding one enabled later shows that the rig turned it
    // on. The frame run while the hero lives shows that it does not do so early.
    a0->SetEnabled(false);
    a2->SetEnabled(false);
    hw.Frame();
    EXPECT_FALSE(a0->IsEnabled());
    hw.hero->PlayerDie();
    hw.Frame();
    EXPECT_TRUE(a0->IsEnabled());
    EXPECT_TRUE(a0->GetBool("Died"));
    EXPECT_FALSE(a2->IsEnabled()) << "a disabled camera is left alone";
    EXPECT_TRUE(hw.cam->isPlayDead);
}

// The two checks bracket the fade: some alpha is left at 0.7 s and none at 0.85 s. Exactly zero is
// expected, so the fade has to stop there and neither creep toward it nor run below it.
TEST(FollowCamOverlay, AHitShowsPointTwoAndFadesInAboutPointEightSeconds) {
    HeroWorld hw;
    hw.cam->Blood();
    EXPECT_FLOAT_EQ(hw.hud.blood->color.a, 0.2f);
    hw.Seconds(0.7);
    EXPECT_GT(hw.hud.blood->color.a, 0.0f);
    hw.Seconds(0.15);
    EXPECT_FLOAT_EQ(hw.hud.blood->color.a, 0.0f);
    EXPECT_FLOAT_EQ(hw.hud.blood->color.r, 0.75f) << "colour kept";
}

TEST(FollowCamExplosion, ShakesTheCameraForItsDurationThenRestsIt) {
    HeroWorld hw;
    // The rest position is local to the rig, which keeps the rig's own following movement out of
    // the measured shake.
    const Vec3 rest = hw.shaker->transform().LocalPosition();
    hw.cam->Expolde({20, 0, 20}, 10, false, 1.0f);
    float most = 0.0f;
    for (int i = 0; i < 12; ++i) {  // 0.24 s of the 0.3 s shake
        hw.Frame();
        most = std::max(most, Distance(hw.shaker->transform().LocalPosition(), rest));
        EXPECT_LE(Distance(hw.shaker->transform().LocalPosition(), rest), 0.5f + 1e-4f)
            << "inside its radius";
    }
    // Without this lower bound a camera that never moved would pass the radius check in the loop.
    EXPECT_GT(most, 0.05f) << "it shook";
    hw.Seconds(0.1);
    EXPECT_EQ(hw.shaker->transform().LocalPosition(), rest) << "at rest after 0.3 s";
}

TEST(FollowCamHub, DogDeathEffectAtAFixedHeightCountsAKill) {
    HeroWorld hw;
    ParticleSystem* fx = hw.world().CreateObject("DogFx")->AddComponent<ParticleSystem>();
    fx->Stop(true);
    hw.cam->DogDiePs = fx;
    // Heights above and below the fixed one must both end at -8.993, while x and z follow the dog.
    // The kill count is read anew in each pass, so each call must add exactly one.
    for (float y : {5.0f, -20.0f}) {
        const int kills = hw.logic->killCount;
        hw.cam->DogPs({3, y, -2});
        EXPECT_EQ(fx->transform().Position(), Vec3(3, -8.993f, -2)) << "dog at height " << y;
        EXPECT_TRUE(fx->IsPlaying());
        EXPECT_EQ(hw.logic->killCount, kills + 1);
    }
}

TEST(FollowCamHub, CarHitDroneAndCoinEffects) {
    HeroWorld hw;
    auto make = [&](const char* n) {
        ParticleSystem* p = hw.world().CreateObject(n)->AddComponent<ParticleSystem>();
        p->Stop(true);
        return p;
    };
    ParticleSystem *car = make("Car"), *drone = make("Drone"), *coin = make("Coin");
    hw.cam->carHitPs = car;
    hw.cam->DroneDiePs = drone;
    hw.cam->coinPs = coin;
    hw.cam->CarHitPS({1, 2, 3});
    // The car effect is raised by 0.35 above the given point, 2 to 2.35, whereas the drone effect
    // plays exactly where it is told.
    EXPECT_EQ(car->transform().Position(), Vec3(1, 2.35f, 3));
    hw.cam->DronePS({4, 5, 6});
    EXPECT_EQ(drone->transform().Position(), Vec3(4, 5, 6));
    EXPECT_EQ(hw.camAudio->lastOneShot, hw.cam->blast);
    hw.cam->PlayCoinPS();
    EXPECT_TRUE(car->IsPlaying() && drone->IsPlaying() && coin->IsPlaying());
}

TEST(FollowCamHub, PunchesPlayAtPitchesSpreadOverPointEightToOnePointFour) {
    HeroWorld hw;
    // The limits start outside the range on the wrong sides, so the first pitch replaces both.
    float lo = 10.0f, hi = 0.0f;
    // With an even spread, the lowest 0.05 is a twelfth of the 0.6 range, so 300 tries practically
    // cannot miss either end.
    for (int i = 0; i < 300; ++i) {
        hw.cam->PunchSound();
        lo = std::min(lo, hw.cam->punchAudS->pitch);
        hi = std::max(hi, hw.cam->punchAudS->pitch);
    }
    EXPECT_EQ(hw.cam->punchAudS->lastOneShot, hw.cam->punch);
    EXPECT_GE(lo, 0.8f);
    EXPECT_LE(hi, 1.4f);
    EXPECT_LT(lo, 0.85f) << "reaches down to its low end";
    EXPECT_GT(hi, 1.35f) << "and up to its high end";
}

// The draws sit on both sides of each border: 1 to 24, 25 to 49, 50 to 74 and 75 to 100. Four
// different clips are assigned first, so a border off by one would play a clip that fails the
// comparison.
TEST(FollowCamHub, RemarkByDrawBorders) {
    HeroWorld hw;
    const SoundSet& s = SoundSet::Game();
    hw.cam->zDie_1 = s.Get("Cheer");
    hw.cam->zDie_2 = s.Get("Jingle");
    hw.cam->zDie_3 = s.Get("Click");
    hw.cam->zDie_4 = s.Get("ZombieGroan");
    struct Case {
        int draw;
        ClipRef FollowCam::*clip;
    } cases[] = {{1, &FollowCam::zDie_1},  {24, &FollowCam::zDie_1}, {25, &FollowCam::zDie_2},
                 {49, &FollowCam::zDie_2}, {50, &FollowCam::zDie_3}, {74, &FollowCam::zDie_3},
                 {75, &FollowCam::zDie_4}, {100, &FollowCam::zDie_4}};
    for (const Case& c : cases) {
        hw.tw().QueueDraws({static_cast<double>(c.draw)});
        hw.cam->PlayerSpeak();
        EXPECT_EQ(hw.camAudio->lastOneShot, hw.cam->*c.clip) << "draw " << c.draw;
    }
}

}  // namespace
}  // namespace dw::test
