// The match bot through the real program (the same seed replays the same match, and it fires), its
// judgement of a trip to a drop at the borders, and its fetching in a small world of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/world/HazardKit.h"
#include "match/Tags.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"
#include "tools/bot/MatchBot.h"
#include "world/Destructy.h"

namespace dw {
namespace {

std::string Field(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 4;
    return json.substr(from, json.find_first_of(",}", from) - from);
}

std::string BotRun(const std::string& dir, const char* skill, int seed) {
    const std::string report = dir + "/" + skill + std::to_string(seed) + ".json";
    const std::string cmd = std::string(DEADWAVE_BINARY) + " --headless --scene 4 --bot --bot-skill " +
                            skill + " --frames 900 --log-level error --seed " + std::to_string(seed) +
                            " --data-dir " + dir + "/data --report " + report + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(report);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(MatchBot, TheSameSeedPlaysTheSameMatch) {
    test::TempDir dir;
    const std::string a = BotRun(dir.path(), "good", 7), b = BotRun(dir.path(), "good", 7);
    ASSERT_FALSE(Field(a, "shots_fired").empty()) << a;
    EXPECT_GT(std::stoi(Field(a, "shots_fired")), 0) << "it fires at what comes";
    for (const char* key : {"shots_fired", "kills", "spawned", "hero_health", "coins"})
        EXPECT_EQ(Field(a, key), Field(b, key)) << key;
}

TEST(MatchBot, SkillNames) {
    BotSkill s = BotSkill::Fair;
    struct Case {
        const char* name;
        bool ok;
        BotSkill skill;
    };
    for (const Case c : {Case{"careless", true, BotSkill::Careless}, Case{"fair", true, BotSkill::Fair},
                         Case{"good", true, BotSkill::Good}, Case{"Good", false, BotSkill::Fair},
                         Case{"", false, BotSkill::Fair}}) {
        s = BotSkill::Fair;
        EXPECT_EQ(MatchBot::ParseSkill(c.name, s), c.ok) << c.name;
        EXPECT_EQ(s, c.skill) << c.name;
    }
    // A better skill reacts sooner and aims straighter.
    EXPECT_LT(MatchBot::StyleOf(BotSkill::Good).reaction, MatchBot::StyleOf(BotSkill::Fair).reaction);
    EXPECT_LT(MatchBot::StyleOf(BotSkill::Fair).reaction, MatchBot::StyleOf(BotSkill::Careless).reaction);
    EXPECT_LT(MatchBot::StyleOf(BotSkill::Good).aimError, MatchBot::StyleOf(BotSkill::Fair).aimError);
    // A bot that backs away to a distance must still reach it with its fire, or a crowd that
    // follows it around the block is never shot and the wave never ends.
    for (BotSkill k : {BotSkill::Careless, BotSkill::Fair, BotSkill::Good})
        EXPECT_GT(MatchBot::StyleOf(k).fireRange, MatchBot::StyleOf(k).keepAway) << static_cast<int>(k);
    EXPECT_LT(MatchBot::StyleOf(BotSkill::Fair).aimError, MatchBot::StyleOf(BotSkill::Careless).aimError);
}

using Threats = std::vector<MatchBot::Threat>;

// A 4-unit straight way along +x at the slowest pace (2 s of walking), the drop fresh and takeable.
MatchBot::Trip Way(float health = 100.0f) {
    MatchBot::Trip t{};
    t.from = {0, 0};
    t.to = {4, 0};
    t.pathLength = 4.0f;
    t.lifeLeft = 10.0f;
    t.readyIn = 0.0f;
    t.underWay = false;
    t.speed = MatchBot::kTripSpeed;
    t.shieldLeft = 0.0f;
    t.health = health;
    return t;
}

TEST(MatchBot, ATripIsWorthItOnlyWhenTheDropOutlivesIt) {
    // 2 s of walking: setting out needs kSpareLife more; under way, getting there in time is enough.
    struct Case {
        float pathLength, lifeLeft, readyIn;
        bool underWay, worth;
    };
    const float spare = MatchBot::kSpareLife;
    for (const Case c :
         {Case{4, 2 + spare + 0.05f, 0, false, true}, Case{4, 2 + spare - 0.05f, 0, false, false},
          Case{4, 2.05f, 0, true, true}, Case{4, 1.95f, 0, true, false},
          // A drop not yet takeable is waited for: its readiness, not the walk, counts.
          Case{1, 0.9f + spare + 0.05f, 0.9f, false, true},
          Case{1, 0.9f + spare - 0.05f, 0.9f, false, false}}) {
        MatchBot::Trip t = Way();
        t.to = {c.pathLength, 0};
        t.pathLength = c.pathLength;
        t.lifeLeft = c.lifeLeft;
        t.readyIn = c.readyIn;
        t.underWay = c.underWay;
        EXPECT_EQ(MatchBot::IsWorthFetching(t, {}, {}), c.worth)
            << "path " << c.pathLength << " life " << c.lifeLeft << " ready in " << c.readyIn << " under way "
            << c.underWay;
    }
    MatchBot::Trip faster = Way();
    faster.lifeLeft = 1.0f + spare + 0.05f;  // twice the pace (the speed power-up): 1 s of walking
    faster.speed = 2 * MatchBot::kTripSpeed;
    EXPECT_TRUE(MatchBot::IsWorthFetching(faster, {}, {}));
    faster.speed = 0.5f * MatchBot::kTripSpeed;  // a slower watched pace is reckoned at the walk
    EXPECT_FALSE(MatchBot::IsWorthFetching(faster, {}, {}));
}

TEST(MatchBot, ATripIsSafeOnlyWhenNoThreatCanComeWithinTheClearance) {
    const float hale = MatchBot::Clearance(100, false), hurt = MatchBot::Clearance(MatchBot::kHurt, false);
    const float eased = MatchBot::Clearance(100, true);
    ASSERT_LT(hale, hurt);
    ASSERT_LT(eased, hale);
    const float slow = MatchBot::kMinThreatSpeed;
    // On the way's line beyond the drop, a threat walking at the hero meets it 4 units nearer than it
    // stood plus what it walks in the 2 s and while the hero stands on the drop.
    const float closes = slow * (2.0f + MatchBot::kLinger);
    struct Case {
        const char* what;
        Threats threats;
        float health;
        bool underWay, safe;
    };
    const std::vector<Case> cases = {
        {"no one about", {}, 100, false, true},
        // Behind the hero and slower than its walk: only where it stands now counts.
        {"behind, just outside the clearance", {{{-(hale + 0.05f), 0}, 1.5f}}, 100, false, true},
        {"behind, just inside the clearance", {{{-(hale - 0.05f), 0}, 1.5f}}, 100, false, false},
        // Behind and faster than the hero: it catches up.
        {"behind, a runner", {{{-3.0f, 0}, 3.3f}}, 100, false, false},
        {"ahead beyond the drop, far enough", {{{4 + closes + hale + 0.1f, 0}, slow}}, 100, false, true},
        {"ahead beyond the drop, too near", {{{4 + closes + hale - 0.1f, 0}, slow}}, 100, false, false},
        // The same threat is judged by how hurt the hero is.
        {"hale hero brushes past", {{{-1.0f, 0}, 1.0f}}, 100, false, true},
        {"hurt hero keeps clear", {{{-1.0f, 0}, 1.0f}}, MatchBot::kHurt, false, false},
        // Once under way the bot bears a little more before it gives up.
        {"setting out", {{{-(eased + hale) / 2, 0}, 1.0f}}, 100, false, false},
        {"under way", {{{-(eased + hale) / 2, 0}, 1.0f}}, 100, true, true},
        // Far off to the side, walking in: the hero is past before it arrives.
        {"far to the side", {{{2, 6}, 1.5f}}, 100, false, true},
        {"near the side of the way", {{{2, 1.5f}, 1.5f}}, 100, false, false},
        {"one bad threat among safe ones", {{{-5, 0}, 1.0f}, {{4.5f, 0}, 1.0f}}, 100, false, false},
    };
    for (const Case& c : cases) {
        MatchBot::Trip t = Way(c.health);
        t.underWay = c.underWay;
        EXPECT_EQ(MatchBot::IsWorthFetching(t, c.threats, {}), c.safe) << c.what;
    }
}

TEST(MatchBot, BentPathsShieldsAndEntries) {
    const float hale = MatchBot::Clearance(100, false);
    // A path that bends (2 units longer than the line): every point of it lies within the ellipse
    // round both ends, so a threat is judged by its distance to that ellipse less what it walks in
    // the 3.3 s the trip takes: sqrt(4 + y * y) - 3 - 3.3 must stay above the clearance.
    MatchBot::Trip bent = Way();
    bent.pathLength = 6.0f;
    const float walk = bent.pathLength / MatchBot::kTripSpeed + MatchBot::kLinger;
    const float y = std::sqrt(std::pow(3.0f + walk * MatchBot::kMinThreatSpeed + hale, 2.0f) - 4.0f);
    EXPECT_TRUE(MatchBot::IsWorthFetching(bent, {{{2, y + 0.1f}, 0}}, {}));
    EXPECT_FALSE(MatchBot::IsWorthFetching(bent, {{{2, y - 0.1f}, 0}}, {}));
    MatchBot::Trip straight = Way();
    EXPECT_TRUE(MatchBot::IsWorthFetching(straight, {{{2, y - 0.1f}, 0}}, {}))
        << "the straight way is judged as walked";

    // A shield that outlasts the trip (2.3 s and a second to spare) keeps any threat off.
    MatchBot::Trip shielded = Way();
    const Threats biting = {{{0.2f, 0}, 1.5f}};
    shielded.shieldLeft = 2.0f + MatchBot::kLinger + MatchBot::kShieldSpare + 0.05f;
    EXPECT_TRUE(MatchBot::IsWorthFetching(shielded, biting, {}));
    shielded.shieldLeft -= 0.1f;
    EXPECT_FALSE(MatchBot::IsWorthFetching(shielded, biting, {}));

    // Drops near a place enemies come in at are let lie, unless the hero is nearer it already.
    const float keep = MatchBot::kEntryKeepOut;
    MatchBot::Trip t = Way();
    EXPECT_FALSE(MatchBot::IsWorthFetching(t, {}, {{4 + keep - 0.05f, 0}}));
    EXPECT_TRUE(MatchBot::IsWorthFetching(t, {}, {{4 + keep + 0.05f, 0}}));
    t.from = {4 + keep - 1.0f, 0};  // the hero stands between the drop and the entry, walking away
    t.to = {4 + keep - 3.5f, 0};
    t.pathLength = 2.5f;
    EXPECT_TRUE(MatchBot::IsWorthFetching(t, {}, {{4 + keep, 0}}));
}

// A floor with a navigation mesh, a hero standing at the origin and a good bot holding its gamepad.
// The hero does not walk (no hero script): what the bot decides shows as where it pushes the stick.
class BotField : public test::TestWorld {
public:
    BotField() : TestWorld({}, 1.0f / 30.0f) {
        input = world().AddSystem(std::make_unique<InputSystem>());
        NavSystem::Install(world());
        GameObject* level = Make("Level");
        level->AddComponent<NavMeshSurface>()->settings.agentRadius = 0.3f;
        GameObject* floor = Make("Floor", level);
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>(Vec3(30, 1, 30));
        baked = NavMesh::BakeActiveScene();
        hero = Make("Hero");
        hero->tag = tags::kPlayer;
        world().AddSystem(std::make_unique<MatchBot>(world(), BotSkill::Good, 1));
    }
    GameObject* Put(const char* name, const char* tag, Vec3 at) {
        GameObject* o = Make(name);
        o->tag = tag;
        o->transform().SetPosition(at);
        return o;
    }
    // Where the bot pushes the move stick (x, forward), after a few frames to look and react.
    Vec2 Stick() {
        Frames(6);
        return Pushed();
    }
    Vec2 Pushed() const {
        return {input->GamepadAxisValue(GamepadAxis::LeftX), input->GamepadAxisValue(GamepadAxis::LeftY)};
    }
    // A frame in which the hero runs where the stick points, as the hero's own script would.
    void Walk() {
        Frame();
        const Vec2 s = Pushed();
        hero->transform().SetPosition(hero->transform().Position() + Vec3(s.x, 0, s.y) * (kRun / 30.0f));
    }
    // A road car (its box 1.8 wide and 4 long unless told) heading `yaw` at `speed` units/s; 0 is
    // parked.
    GameObject* Car(Vec3 at, float yaw, float speed, Vec3 size = {1.8f, 1.5f, 4.0f}) {
        GameObject* car = Put("TrafficCar", tags::kCar, at);
        car->transform().SetEulerAngles({0, yaw, 0});
        car->AddComponent<BoxCollider>(size, Vec3(0, size.y * 0.5f, 0));
        car->AddComponent<Destructy>()->speed = speed;
        return car;
    }
    static constexpr float kRun = 2.8f;
    InputSystem* input = nullptr;
    GameObject* hero = nullptr;
    bool baked = false;
};

Vec2 Flat(const Vec3& v) {
    return {v.x, v.z};
}

// How far the pushed stick points along `dir` (1: straight along it); 0 for a stick let go.
float Toward(Vec2 stick, Vec2 dir) {
    return glm::length(stick) > 0.5f ? glm::dot(stick, dir) / glm::length(stick) : 0.0f;
}

TEST(MatchBot, FetchesASafeDropAndTurnsAwayWhenAThreatComesOnTheWay) {
    BotField f;
    ASSERT_TRUE(f.baked);
    f.Put("Shield", tags::kCoin, {5, 0, 0});
    GameObject* z = f.Put("Z", tags::kZombie, {6, 0, 12});
    EXPECT_GT(Toward(f.Stick(), {1, 0}), 0.99f) << "straight at a power-up with the one zombie far off";
    // The zombie walks up beside the drop: the way is no longer safe, the bot turns away.
    for (float zz = 12; zz > 0.5f; zz -= 0.5f) {
        z->transform().SetPosition({6, 0, zz});
        f.Frame();
    }
    EXPECT_LT(Toward(f.Stick(), {1, 0}), 0.0f) << "away from the drop once a threat stands by it";
    // It is shot (gone): the bot goes back for the drop.
    z->SetActive(false);
    EXPECT_GT(Toward(f.Stick(), {1, 0}), 0.99f);
}

TEST(MatchBot, LeavesADropWhoseWayIsUnsafeFromTheStart) {
    BotField f;
    ASSERT_TRUE(f.baked);
    f.Put("Shield", tags::kCoin, {5, 0, 0});
    f.Put("Z", tags::kZombie, {3, 0, 1});  // beside the way to the drop
    EXPECT_LT(Toward(f.Stick(), {1, 0}), 0.5f);
    f.Put("Xlr8", tags::kCoin, {0, 0, -4});  // a drop on the other side, away from the zombie
    EXPECT_GT(Toward(f.Stick(), {0, -1}), 0.99f);
}

TEST(MatchBot, LetsAnExpiringDropLie) {
    // A power-up lies 15 s. From 5 units away (2.5 s of walking) the bot stays under way until it
    // could no longer get there in time, 12.5 s after it first saw the drop.
    BotField f;
    ASSERT_TRUE(f.baked);
    f.Put("Bomb", tags::kCoin, {5, 0, 0});
    f.Seconds(12.2);
    EXPECT_GT(Toward(f.Stick(), {1, 0}), 0.99f) << "still under way at 12.4 s";
    f.Seconds(0.4);
    EXPECT_LT(glm::length(f.Stick()), 0.5f) << "let go at 12.8 s: it would be gone before the hero got there";
}

TEST(MatchBot, AVehicleSweepsItsGrownBoxAlongItsWayForTheLookAhead) {
    const float margin = MatchBot::kSweepMargin, ahead = MatchBot::kSweepAhead;
    // A road car 1.8 wide and 4 long driving +z at 3 units/s, and a train 1.3 wide and 18 long
    // driving +x at 8 (its own z axis turned to the world's x).
    const MatchBot::Mover car{{0, 0}, {1, 0}, {0, 1}, {0.9f, 2.0f}, {0, 3}};
    const MatchBot::Mover train{{10, 5}, {0, -1}, {1, 0}, {0.65f, 9.0f}, {8, 0}};
    const float front = 2.0f + margin + 3.0f * ahead, side = 0.9f + margin, rear = 2.0f + margin;
    const float trainFront = 10 + 9.0f + margin + 8.0f * ahead, trainSide = 0.65f + margin;
    struct Case {
        const char* what;
        const MatchBot::Mover& m;
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {"where the car will be, just inside", car, {0, front - 0.05f}, true},
        {"beyond where it gets to", car, {0, front + 0.05f}, false},
        {"beside its way, just inside", car, {side - 0.05f, 4}, true},
        {"beside its way, just outside", car, {side + 0.05f, 4}, false},
        {"beside it, on the other side", car, {-(side - 0.05f), -1}, true},
        {"just behind it", car, {0, -(rear - 0.05f)}, true},
        {"behind it, where it has left", car, {0, -(rear + 0.05f)}, false},
        {"ahead of the train, just inside", train, {trainFront - 0.05f, 5}, true},
        {"ahead of the train, out of its reach", train, {trainFront + 0.05f, 5}, false},
        {"beside the train, just inside", train, {15, 5 + trainSide - 0.05f}, true},
        {"beside the train, just outside", train, {15, 5 + trainSide + 0.05f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchBot::SweepDepth(c.m, c.p) > 0.0f, c.inside) << c.what;

    // The depth is the step out of the way sideways.
    EXPECT_NEAR(MatchBot::SweepDepth(car, {0, 2}), side, 1e-4f);
    EXPECT_NEAR(MatchBot::SweepDepth(car, {-1.2f, 2}), side - 1.2f, 1e-4f);
    // A vehicle slower than kMinMoverSpeed (parked) sweeps nothing, even where it stands.
    MatchBot::Mover slow = car;
    slow.velocity = {0, MatchBot::kMinMoverSpeed + 0.05f};
    EXPECT_GT(MatchBot::SweepDepth(slow, {0, 0}), 0.0f);
    slow.velocity = {0, MatchBot::kMinMoverSpeed - 0.05f};
    EXPECT_EQ(MatchBot::SweepDepth(slow, {0, 0}), 0.0f);
}

TEST(MatchBot, WaitsForACarCrossingItsWayAndGoesOnceItHasPassed) {
    // The drop lies across a road running along z at x = 2.5; a car comes down it towards the way.
    BotField f;
    ASSERT_TRUE(f.baked);
    f.Put("Shield", tags::kCoin, {5, 0, 0});
    GameObject* car = f.Car({2.5f, 0, 16}, 180, 3.0f);
    EXPECT_GT(Toward(f.Stick(), {1, 0}), 0.99f) << "the car is far up the road";
    const auto until = [&](float z) {
        for (int i = 0; i < 300 && car->transform().Position().z > z; ++i) f.Frame();
    };
    until(5.0f);  // 2 s off: its front less than a step and a half of it from the way
    EXPECT_LT(glm::length(f.Stick()), 0.5f) << "waits at the side of the road";
    until(0.0f);
    EXPECT_LT(glm::length(f.Stick()), 0.5f) << "still waits while it crosses";
    until(-4.5f);  // its back half a step past the way
    EXPECT_GT(Toward(f.Stick(), {1, 0}), 0.99f) << "goes once it has passed";
}

TEST(MatchBot, StepsOutOfTheWayOfACarOrATrainComingAtIt) {
    // The hero stands on the road (or the track); the vehicle comes straight at it from 12 units.
    struct Case {
        const char* what;
        float speed;
        Vec3 size;
    };
    for (const Case c :
         {Case{"a road car", 3.0f, {1.8f, 1.5f, 4.0f}}, Case{"a train", 8.0f, {1.3f, 1.4f, 18.0f}}}) {
        BotField f;
        ASSERT_TRUE(f.baked);
        GameObject* car = f.Car({0, 0, 12 + c.size.z * 0.5f}, 180, c.speed, c.size);
        bool touched = false, passed = false;
        for (int i = 0; i < 400 && !passed; ++i) {
            f.Walk();
            const Vec3 gap = f.hero->transform().Position() - car->transform().Position();
            const float heroRadius = 0.3f;
            touched |= std::fabs(gap.x) < c.size.x * 0.5f + heroRadius &&
                       std::fabs(gap.z) < c.size.z * 0.5f + heroRadius;
            passed = gap.z > c.size.z * 0.5f + 1.0f;
        }
        EXPECT_TRUE(passed) << c.what;
        EXPECT_FALSE(touched) << c.what << " ran the hero over";
    }
}

TEST(MatchBot, ACarDrivingAwayOrParkedLeavesTheWayOpen) {
    // The same car 4.5 units down the road from the way: only one driving at it closes the way.
    struct Case {
        const char* what;
        float yaw, speed;
        bool goes;
    };
    for (const Case c : {Case{"parked", 0, 0.0f, true}, Case{"driving away", 180, 3.0f, true},
                         Case{"driving at the way", 0, 3.0f, false}}) {
        BotField f;
        ASSERT_TRUE(f.baked);
        f.Put("Shield", tags::kCoin, {5, 0, 0});
        f.Car({2.5f, 0, -4.5f}, c.yaw, c.speed);
        EXPECT_EQ(Toward(f.Stick(), {1, 0}) > 0.99f, c.goes) << c.what;
    }
}

TEST(MatchBot, StepsOffAMeteorMarkerBeforeTheRockLands) {
    BotField f;
    ASSERT_TRUE(f.baked);
    const Vec3 landing{0.3f, 0, 0.2f};
    GameObject* meteor = HazardKit::Meteor(f.world(), landing, 90);
    meteor->SetActive(true);
    float gap = 0.0f;
    for (int i = 0; i < 120 && meteor->ActiveInHierarchy(); ++i) {
        gap = glm::length(Flat(f.hero->transform().Position() - landing));
        f.Walk();
    }
    ASSERT_FALSE(meteor->ActiveInHierarchy()) << "the rock has landed";
    EXPECT_GT(gap, MatchBot::kMeteorKeepOut - 0.1f) << "clear of it when it landed";
    EXPECT_LT(gap, MatchBot::kMeteorKeepOut + 0.5f) << "it steps only as far as it needs";
}

TEST(MatchBot, SetsOutForADropOnlyWhenItsWayPassesClearOfAMeteorMarker) {
    const float keep = MatchBot::kMeteorKeepOut;
    for (const float off : {keep + 0.1f, keep - 0.1f}) {
        BotField f;
        ASSERT_TRUE(f.baked);
        f.Put("Shield", tags::kCoin, {5, 0, 0});
        HazardKit::Meteor(f.world(), {2.4f, 0, off}, 0)->SetActive(true);
        const bool goes = off > keep;
        EXPECT_EQ(Toward(f.Stick(), {1, 0}) > 0.99f, goes) << "marker " << off << " from the way";
    }
}

}  // namespace
}  // namespace dw
