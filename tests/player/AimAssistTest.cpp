// Aim assist as a player feels it: while firing, the hero turns toward the nearest living enemy
// inside the cone around the aim stick, and not toward one outside it, dead or out of reach.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/RagZomControl.h"
#include "menu/SettingsOptions.h"
#include "player/AimAssist.h"
#include "player/HeroFixture.h"

namespace dw::test {
namespace {

Vec3 AtHeading(float yawDeg, float distance) {
    return {std::sin(yawDeg * kDegToRad) * distance, 0, std::cos(yawDeg * kDegToRad) * distance};
}

TEST(AimAssist, TheNearestLivingTargetInsideTheConeWins) {
    using T = AimAssist::Target;
    struct Case {
        const char* name;
        float aim, cone;
        T a, b;
        float want;
    } cases[] = {
        {"no assist", -90, 0, {AtHeading(-85, 5), true}, {}, -90},
        {"just inside", -90, 10, {AtHeading(-80.5f, 5), true}, {}, -80.5f},
        {"just outside", -90, 10, {AtHeading(-79.5f, 5), true}, {}, -90},
        {"on the other side", -90, 10, {AtHeading(-99, 5), true}, {}, -99},
        {"dead", -90, 10, {AtHeading(-85, 5), false}, {}, -90},
        {"the nearer of two", -90, 20, {AtHeading(-75, 6), true}, {AtHeading(-100, 3), true}, -100},
        {"a dead nearer one is passed over",
         -90,
         20,
         {AtHeading(-75, 6), true},
         {AtHeading(-100, 3), false},
         -75},
        {"across the back", 175, 10, {AtHeading(-178, 5), true}, {}, -178},
    };
    for (const Case& c : cases) {
        const T targets[] = {c.a, c.b};
        const float got = AimAssist::Yaw({0, 0, 0}, c.aim, c.cone, targets, 2);
        EXPECT_NEAR(DeltaAngle(got, c.want), 0.0f, 0.01f) << c.name;
    }
    EXPECT_EQ(AimAssist::Yaw({0, 0, 0}, 30, 20, nullptr, 0), 30.0f) << "nobody about";
}

// A hero firing west with the stick, and a stand-in zombie that the assist may pick.
struct AssistWorld {
    explicit AssistWorld(int strength)
        : hw(0.02f, [strength](World& w) { w.prefs().SetInt(optionkeys::kAimAssist, strength); }) {
        hw.hero->turnSpeed = 1000.0f;  // reaches its target heading in one frame
        hw.Aim(-1, 0);                 // heading -90
        hw.fire->touched = true;
    }
    RagZomControl* Zombie(float heading, float distance) {
        GameObject* z = hw.ZombieBody(AtHeading(heading, distance));
        return z->AddComponent<RagZomControl>();
    }
    float HeadingAfterAFewFrames() {
        hw.Frames(3);
        return hw.Heading();
    }
    HeroWorld hw;
};

TEST(AimAssist, TheStoredStrengthTurnsTheFiringHeroTowardAZombieInItsCone) {
    struct Case {
        const char* name;
        int strength;
        float zombieHeading, distance;
        bool dead;
        float want;
    } cases[] = {
        {"off: the stick's heading", 0, -85, 5, false, -90},
        {"inside the cone", 10, -81, 5, false, -81},
        {"outside the cone", 10, -79, 5, false, -90},
        {"the whole 20 degrees", 20, -71, 5, false, -71},
        {"a dead zombie is ignored", 10, -85, 5, true, -90},
        {"out of reach", 10, -85, AimAssist::kReach + 1.0f, false, -90},
        {"a stored strength above 20 stops at 20", 45, -65, 5, false, -90},
    };
    for (const Case& c : cases) {
        AssistWorld aw(c.strength);
        RagZomControl* z = aw.Zombie(c.zombieHeading, c.distance);
        z->isDead = c.dead;
        EXPECT_NEAR(DeltaAngle(aw.HeadingAfterAFewFrames(), c.want), 0.0f, 0.5f) << c.name;
    }
}

TEST(AimAssist, OnlyWhileFiring) {
    AssistWorld aw(20);
    aw.hw.fire->touched = false;
    aw.hw.Stick(-1, 0);  // walking west turns the hero by the move stick alone
    aw.Zombie(-80, 5);
    EXPECT_NEAR(DeltaAngle(aw.HeadingAfterAFewFrames(), -90.0f), 0.0f, 0.5f);
}

}  // namespace
}  // namespace dw::test
