// The parked car's alarm and the hydrant, as a player shooting at them sees and hears them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match/Tags.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"
#include "world/FireHydrant.h"
#include "world/MapCarCont.h"

namespace dw {
namespace {

ClipRef Sound(const char* name) {
    return std::make_shared<AudioClip>(name, 8000, std::vector<int16_t>(800));
}

struct Street {
    Street() : tw({}, 0.02f) {
        bullet = tw.Make("Bullet");
        bullet->tag = tags::kBullet;
        stone = tw.Make("Stone");
    }
    // A contact beginning on `target` with `other`.
    template <class T>
    static void Touch(T* target, GameObject* other) {
        // Only the other object is filled in, so a handler has to decide from that object, here by
        // its tag.
        Contact c;
        c.gameObject = other;
        target->OnContactBegin(c);
    }
    test::TestWorld tw;
    GameObject* bullet = nullptr;
    GameObject* stone = nullptr;
};

struct AlarmCar : Street {
    AlarmCar() {
        car = tw.Make("ParkedCar");
        car->transform().SetPosition({0, 0.5f, 0});
        sound = car->AddComponent<AudioSource>();
        sound->clip = Sound("Alarm");
        for (const char* name : {"LampL", "LampR"}) {
            Light* l = tw.Make(name, car)->AddComponent<Light>();
            l->SetEnabled(false);
            lamps.push_back(l);
        }
        // Added after the sound and the lamps, so they are already in place when the component
        // runs its first frame.
        alarm = car->AddComponent<MapCarCont>();
        tw.Frame();
    }
    bool LampsOn() const { return lamps[0]->IsEnabled() && lamps[1]->IsEnabled(); }
    // Not the opposite of LampsOn: with one lamp lit and one dark, both are false, so a test
    // notices lamps that disagree.
    bool LampsOff() const { return !lamps[0]->IsEnabled() && !lamps[1]->IsEnabled(); }
    float Height() const { return car->transform().Position().y; }
    GameObject* car = nullptr;
    AudioSource* sound = nullptr;
    std::vector<Light*> lamps;
    MapCarCont* alarm = nullptr;
};

TEST(MapCarCont, AShotSetsOffTheAlarmAndTheCarDipsAndComesBack) {
    AlarmCar a;
    Street::Touch(a.alarm, a.stone);
    // The wait would also reveal a reaction that comes late.
    a.tw.Seconds(0.2);
    EXPECT_TRUE(a.LampsOff()) << "only bullets set it off";
    Street::Touch(a.alarm, a.bullet);
    EXPECT_TRUE(a.LampsOn());
    EXPECT_GT(a.sound->playRequests, 0u) << "the alarm sounds";
    // Measured just before the 0.3 s dip ends: 0.5 - 0.1 = 0.4.
    a.tw.Seconds(0.28);
    EXPECT_NEAR(a.Height(), 0.4f, 0.01f) << "dipped by 0.1";
    a.tw.Seconds(0.6);
    EXPECT_NEAR(a.Height(), 0.5f, 0.01f) << "back up after 0.3 s";
    // Starting values outside the expected range make the first frame replace both. The 50 frames
    // cover one second, from about 0.88 to 1.88 s after the shot, so the alarm is still sounding
    // throughout.
    float lo = 100.0f, hi = -1.0f;
    for (int i = 0; i < 50; ++i) {
        a.tw.Frame();
        lo = std::min(lo, a.lamps[0]->intensity);
        hi = std::max(hi, a.lamps[0]->intensity);
    }
    EXPECT_LT(lo, 3.0f);
    EXPECT_GT(hi, 5.0f) << "the lamps blink";
    EXPECT_LE(hi, 8.0f);
}

TEST(MapCarCont, ShotsWhileSoundingChangeNothingAndTwoSecondsLaterItReArms) {
    AlarmCar a;
    Street::Touch(a.alarm, a.bullet);
    a.tw.Seconds(1.5);
    const uint32_t plays = a.sound->playRequests;
    Street::Touch(a.alarm, a.bullet);  // while sounding
    EXPECT_EQ(a.sound->playRequests, plays);
    // 0.2 s after the second shot, a new dip would still hold the car down at 0.4.
    a.tw.Seconds(0.2);
    EXPECT_NEAR(a.Height(), 0.5f, 0.01f) << "no second dip";
    a.tw.Seconds(0.2);  // 1.9 s after the first shot: still sounding
    EXPECT_TRUE(a.LampsOn());
    a.tw.Seconds(0.2);  // 2.1 s: quiet, lamps off, even though it was shot again at 1.5 s
    EXPECT_TRUE(a.LampsOff());
    Street::Touch(a.alarm, a.bullet);
    EXPECT_TRUE(a.LampsOn()) << "re-armed";
    EXPECT_GT(a.sound->playRequests, plays);
}

TEST(FireHydrant, ABulletSetsOffItsSprayAndSoundAndNothingElseDoes) {
    // A fresh street for each round, so the stone's round cannot affect the bullet's. The flag is
    // also the expected result of both checks.
    for (const bool shot : {false, true}) {
        Street s;
        GameObject* h = s.tw.Make("Hydrant");
        AudioSource* hiss = h->AddComponent<AudioSource>();
        hiss->clip = Sound("Hiss");
        ParticleSystem* spray = s.tw.Make("Spray", h)->AddComponent<ParticleSystem>();
        spray->rateOverTime = 50.0f;
        spray->Stop(true);
        FireHydrant* hy = h->AddComponent<FireHydrant>();
        s.tw.Frame();
        // Counted after the first frame, so a play request made at start-up is not mistaken for
        // the shot's.
        const uint32_t plays = hiss->playRequests;
        Street::Touch(hy, shot ? s.bullet : s.stone);
        s.tw.Frames(5);
        EXPECT_EQ(spray->IsPlaying(), shot);
        EXPECT_EQ(hiss->playRequests > plays, shot);
    }
}

}  // namespace
}  // namespace dw

namespace dw {
namespace {

// A real shot: a bullet body flying into the parked car's solid collider.
TEST(MapCarCont, ABulletFlyingIntoTheParkedCarSetsOffTheAlarm) {
    test::PhysicsWorld tw(0.02f);
    GameObject* car = tw.StaticBox("ParkedCar", {0, 0.75f, 0}, {1.8f, 1.5f, 4.0f});
    Light* lamp = tw.Make("Lamp", car)->AddComponent<Light>();
    tw.Make("Lamp2", car)->AddComponent<Light>();
    lamp->SetEnabled(false);
    MapCarCont* alarm = car->AddComponent<MapCarCont>();
    tw.Frame();
    GameObject* bullet = tw.Make("Shot");
    bullet->tag = tags::kBullet;
    bullet->transform().SetPosition({-5, 0.75f, 0});
    auto* rb = bullet->AddComponent<Rigidbody>();
    // Without gravity the bullet keeps its height of 0.75, the middle of the car's side.
    rb->SetUseGravity(false);
    bullet->AddComponent<SphereCollider>(0.1f);
    rb->SetVelocity({20, 0, 0});
    // The bullet starts at x = -5 and the car's side is at -0.9, so at 20 units a second they meet
    // after about 0.2 s, well within the wait.
    tw.Seconds(0.5);
    EXPECT_TRUE(alarm->hit);
    EXPECT_TRUE(lamp->IsEnabled());
}

}  // namespace
}  // namespace dw
