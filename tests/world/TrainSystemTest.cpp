// Trains on a line: when they are sent, where from, where they stop, and what shots do to them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "match/Tags.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "world/Destructy.h"
#include "world/TrainSystem.h"

namespace dw {
namespace {

ClipRef Sound(const char* name) {
    return std::make_shared<AudioClip>(name, 8000, std::vector<int16_t>(800));
}

// A line along +x from the origin; its trains wait inactive at the start, driving at 10 units/s.
// `end` is where the line's end stands (tagged "Respawn" unless `endTag` says otherwise).
struct Line {
    explicit Line(float end = 1000.0f, bool endIsTrigger = false, const char* endTag = tags::kRespawn) {
        GameObject* stop = tw.StaticBox("LineEnd", {end, 1, 0}, {2, 4, 4});
        stop->tag = endTag;
        stop->GetComponent<BoxCollider>()->SetIsTrigger(endIsTrigger);
        GameObject* sys = tw.Make("Railway");
        horn = sys->AddComponent<AudioSource>();
        horn->clip = Sound("Horn");
        line = sys->AddComponent<TrainSystem>();
        for (int i = 0; i < 2; ++i) {
            GameObject* t = tw.BodyBox("Train" + std::to_string(i), {0, 1, 0}, {1.5f, 2, 6}, true);
            t->transform().SetEulerAngles({0, 90, 0});  // forward is +x
            t->tag = tags::kCar;
            auto* d = t->AddComponent<Destructy>();
            d->IsTrain = true;
            d->speed = 10.0f;
            t->SetActive(false);
            trains.push_back(t);
            line->train.push_back(&t->transform());
        }
    }
    int Running() const {
        int n = 0;
        for (const GameObject* t : trains) n += t->ActiveSelf();
        return n;
    }
    float X(int i) const { return trains[static_cast<size_t>(i)]->transform().Position().x; }
    test::PhysicsWorld tw{0.02f};
    AudioSource* horn = nullptr;
    TrainSystem* line = nullptr;
    std::vector<GameObject*> trains;
};

TEST(TrainSystem, TrainsAreSentAtTheDrawnWholeSecondsAndNotBefore) {
    struct Case {
        double first, next;  // the drawn waits, at the ends of their ranges
    };
    for (const Case c : {Case{15, 25}, Case{19, 39}}) {
        Line l;
        l.tw.QueueDraws({c.first, 1, c.next, 0});
        l.tw.Frame();  // first frame: the first wait is drawn now
        const double t0 = Time::Now();
        l.tw.Seconds(c.first - 0.05);
        EXPECT_EQ(l.Running(), 0) << "first wait " << c.first;
        EXPECT_EQ(l.horn->playRequests, 0u);
        l.tw.Seconds(0.1);
        EXPECT_TRUE(l.trains[1]->ActiveSelf()) << "the drawn train, after " << c.first << " s";
        EXPECT_EQ(l.horn->playRequests, 1u) << "the horn sounds as it is sent";
        const double sent = Time::Now();
        l.tw.Seconds(c.next - 0.1 - (sent - t0 - c.first));
        EXPECT_FALSE(l.trains[0]->ActiveSelf()) << "next wait " << c.next;
        l.tw.Seconds(0.1);
        EXPECT_TRUE(l.trains[0]->ActiveSelf()) << "the second train, " << c.next << " s later";
        EXPECT_EQ(l.horn->playRequests, 2u);
    }
}

// The waits of many lines, each started from its own seed: every whole second of each range comes
// up, and nothing outside it.
TEST(TrainSystem, TheWaitsCoverFifteenToNineteenThenTwentyFiveToThirtyNine) {
    std::set<int> firsts, nexts;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        test::TestWorld tw({}, 0.1f);
        tw->random().Seed(seed);
        GameObject* sys = tw.Make("Railway");
        AudioSource* horn = sys->AddComponent<AudioSource>();
        horn->clip = Sound("Horn");
        auto* line = sys->AddComponent<TrainSystem>();
        GameObject* t = tw.Make("Train");
        t->SetActive(false);
        line->train.push_back(&t->transform());
        tw.Frame();
        double last = Time::Now();
        uint32_t sends = 0;
        for (int frame = 0; sends < 8 && frame < 4000; ++frame) {
            tw.Frame();
            if (horn->playRequests == sends) continue;
            sends = horn->playRequests;
            const int wait = static_cast<int>(std::lround(Time::Now() - last));
            (sends == 1 ? firsts : nexts).insert(wait);
            last = Time::Now();
        }
    }
    EXPECT_EQ(firsts, (std::set<int>{15, 16, 17, 18, 19}));
    std::set<int> all;
    for (int s = 25; s <= 39; ++s) all.insert(s);
    EXPECT_EQ(nexts, all);
}

TEST(TrainSystem, ATrainStillRunningWhenItsTurnComesAgainIsTakenBackToTheStart) {
    Line l;
    l.tw.QueueDraws({15, 0, 25, 0, 30});
    l.tw.Frame();
    l.tw.Seconds(15.1);
    ASSERT_TRUE(l.trains[0]->ActiveSelf());
    l.tw.Seconds(24.8);
    EXPECT_GT(l.X(0), 240.0f) << "far down the line, still running";
    l.tw.Seconds(0.3);  // its turn again, 25 s after it was sent
    EXPECT_TRUE(l.trains[0]->ActiveSelf());
    EXPECT_LT(l.X(0), 3.0f) << "back at the start";
    EXPECT_FALSE(l.trains[1]->ActiveSelf());
    l.tw.Seconds(1.0);
    EXPECT_NEAR(l.X(0), 13.0f, 1.5f) << "and runs on from there at its own speed";
    EXPECT_NEAR(l.trains[0]->transform().Position().z, 0.0f, 1e-3f) << "along its own heading";
}

TEST(TrainSystem, ATrainSwitchesOffAtTheEndOfTheLineOnly) {
    struct Case {
        const char* what;
        bool isTrigger;
        const char* tag;
        bool stops;
    };
    const Case cases[] = {
        {"solid end tagged Respawn", false, tags::kRespawn, true},
        {"trigger end tagged Respawn", true, tags::kRespawn, true},
        {"a solid without the tag", false, "Untagged", false},
        {"a trigger without the tag", true, "Untagged", false},
    };
    for (const Case& c : cases) {
        // The end's near face is at x = 29, a train's nose 3 units ahead of its centre: they meet
        // 2.6 s after it is sent.
        Line l(30.0f, c.isTrigger, c.tag);
        l.tw.QueueDraws({15, 0, 39});
        l.tw.Frame();
        l.tw.Seconds(15.05);
        ASSERT_TRUE(l.trains[0]->ActiveSelf()) << c.what;
        l.tw.Seconds(2.3);
        EXPECT_TRUE(l.trains[0]->ActiveSelf()) << c.what << ": not there yet";
        l.tw.Seconds(0.8);
        EXPECT_EQ(l.trains[0]->ActiveSelf(), !c.stops) << c.what;
    }
}

TEST(TrainSystem, BulletsDoNothingToATrain) {
    Line l;
    GameObject* train = l.trains[0];
    auto* clang = train->AddComponent<AudioSource>();
    train->GetComponent<Destructy>()->cling = Sound("Clang");
    ParticleSystem* sparks = l.tw.Make("Sparks", train)->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    auto* heard = train->AddComponent<test::EventRecorder>();
    l.tw.QueueDraws({15, 0, 39});
    l.tw.Frame();
    l.tw.Seconds(15.05);
    ASSERT_TRUE(train->ActiveSelf());
    // A bullet flying across the line into the train's side.
    GameObject* bullet = l.tw.Make("Shot");
    bullet->tag = tags::kBullet;
    bullet->transform().SetPosition({3, 1, -6});
    auto* rb = bullet->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    bullet->AddComponent<SphereCollider>(0.1f);
    rb->SetVelocity({0, 0, 30});
    const float x0 = l.X(0);
    l.tw.Seconds(0.5);
    EXPECT_TRUE(train->ActiveSelf());
    EXPECT_NEAR(l.X(0) - x0, 5.0f, 0.3f) << "keeps its speed";
    EXPECT_EQ(clang->oneShotRequests, 0u) << "no clang";
    EXPECT_FALSE(sparks->IsPlaying()) << "no sparks";
    ASSERT_FALSE(heard->log.empty());
    EXPECT_EQ(heard->log.front().other, "Shot") << "the bullet did hit the train";
}

}  // namespace
}  // namespace dw
