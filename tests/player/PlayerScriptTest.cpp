// The hero as a player meets it: turning and running from the sticks, walls, bites, hits and the
// shield, pickups of every kind, boosts, special guns, and the death sequence up to the results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "player/HeroFixture.h"

namespace dw::test {
namespace {

// ---- turning and running -------------------------------------------------------------------

TEST(PlayerScriptTurn, HeadingFollowsTheStickAndStaysAtRestOrStraightUp) {
    // The heading is the stick's angle from straight up, growing clockwise, whatever the push:
    // (0.1, 0.1) gives 45 and (0.01, 1) gives atan(0.01) = 0.573 degrees. Straight up would be
    // angle 0, yet the hero keeps the old heading there just as with the stick at rest, even for a
    // slight (0, 0.05).
    struct Case {
        float h, v;
        float heading;  // expected; NAN: the heading set before stays
    } cases[] = {
        {1, 0, 90},  {0, -1, 180},       {-1, 0, -90}, {0.1f, 0.1f, 45}, {-0.3f, -0.3f, -135},
        {0, 1, NAN}, {0.01f, 1, 0.573f}, {0, 0, NAN},  {0, 0.05f, NAN},
    };
    for (const Case& c : cases) {
        HeroWorld hw;
        hw.hero->turnSpeed = 1000.0f;  // the interpolation reaches its target in one frame
        // A starting heading of 30 is none of the expected angles and not 0 either, so a hero who
        // wrongly turns to 0 on a stick held straight up is told apart from one who stays.
        hw.hero->transform().SetEulerAngles({0, 30, 0});
        hw.Stick(c.h, c.v);
        hw.Frames(3);
        const float want = std::isnan(c.heading) ? 30.0f : c.heading;
        // DeltaAngle compares around the circle, so -90 and 270 count as the same heading; a plain
        // subtraction would be 360 off.
        EXPECT_NEAR(DeltaAngle(hw.Heading(), want), 0.0f, 0.5f) << "stick " << c.h << ", " << c.v;
    }
}

// The two sticks point in opposite directions, 90 against -90, so following the wrong one, or a
// blend of both, misses by far more than the half degree allowed.
TEST(PlayerScriptTurn, AimingFacesTheAimStickNotTheMoveStick) {
    HeroWorld hw;
    hw.hero->turnSpeed = 1000.0f;
    hw.Stick(1, 0);
    hw.Aim(-1, 0);
    hw.fire->touched = true;
    hw.Frames(3);
    EXPECT_NEAR(DeltaAngle(hw.Heading(), -90.0f), 0.0f, 0.5f);
}

TEST(PlayerScriptRun, FullSpeedForAnyPushAtRunFireAndBoostSpeeds) {
    // The push sets the direction only: 0.1 runs at the same 2.8 as 1.0. Holding fire lowers the
    // speed to 2.0, and the boost doubles whichever applies, 2.8 to 5.6 and 2.0 to 4.0. The last
    // row shows that holding the move button without a push moves nothing.
    struct Case {
        const char* name;
        float stick;  // pushed right this far
        bool moveHeld, fireHeld, boost;
        float speed;  // units per second
    } cases[] = {
        {"running, full push", 1.0f, true, false, false, 2.8f},
        {"running, slight push", 0.1f, true, false, false, 2.8f},
        {"firing", 0.3f, true, true, false, 2.0f},
        {"running, boosted", 0.5f, true, false, true, 5.6f},
        {"firing, boosted", 1.0f, true, true, true, 4.0f},
        {"stick at rest", 0.0f, true, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        HeroWorld hw;
        // Starting this far left leaves room to run: the fastest case covers at most 5.6 * 1.1 s =
        // 6.2 units in its 55 frames and ends near x = -1.8.
        hw.hero->transform().SetPosition({-8, 0, 0});
        hw.moveButton->touched = c.moveHeld;
        hw.fire->touched = c.fireHeld;
        // A hundred seconds outlast the measurement, so the boost cannot end halfway and lower the
        // average.
        if (c.boost) hw.hero->Speed2x(100.0f);
        hw.Stick(c.stick, 0);
        hw.Frames(5);  // the run speed follows the buttons from the next step on
        const Vec3 start = hw.HeroPos();
        // Fifty frames of 0.02 s make one second, so the distance covered reads directly as units
        // per second.
        hw.Frames(50);  // one second
        const Vec3 d = hw.HeroPos() - start;
        EXPECT_NEAR(d.x, c.speed, 0.02f) << c.name;
        EXPECT_NEAR(d.z, 0.0f, 0.01f) << c.name;
    }
}

TEST(PlayerScriptRun, MovesInWorldAxesAndNeverThroughAWall) {
    HeroWorld hw;
    hw.moveButton->touched = true;
    hw.Stick(0, -1);
    // Half a second at 2.8 units per second is 1.4 units; the bound of 1.3 allows for the first
    // steps, before the run speed has followed the button.
    hw.Seconds(0.5);
    EXPECT_LT(hw.HeroPos().z, -1.3f) << "the stick's down is world -z";
    hw.Stick(1, 0);
    hw.Seconds(4.0);
    EXPECT_LT(hw.HeroPos().x, HeroWorld::kWallX) << "stopped by the wall, 11 units of running later";
    EXPECT_GT(hw.HeroPos().x, HeroWorld::kWallX - 0.4f) << "but right against it";
}

// ---- bites, hits and the shield ------------------------------------------------------------

TEST(PlayerScriptBite, SharedTimerBitesAfterSixTenthsThenEveryOneAndAQuarter) {
    // Counted in 0.02 s steps from the touch: one zombie bites once its contact time passes 0.6 s
    // (the 31st step), then 1.25 s later; two zombies add their time together and bite twice as often.
    struct Case {
        // Both zombies feed one timer, which therefore gains 0.04 s a step instead of 0.02. The
        // gap between bites shrinks from 95 - 32 = 63 steps (1.26 s) to 48 - 17 = 31 steps (0.62
        // s).
        int zombies;
        int firstBite, secondBite;  // the step of each bite
    } cases[] = {{1, 32, 95}, {2, 17, 48}};
    for (const Case& c : cases) {
        HeroWorld hw;
        // The second zombie stands at the mirrored x, -0.25, so both touch the hero at once
        // without sharing one spot.
        for (int i = 0; i < c.zombies; ++i) hw.ZombieBody({0.25f * (i ? -1.0f : 1.0f), 0, 0.25f});
        // Stopping one step short and then running a single frame pins the bite to its exact step;
        // a bite one step early or late fails one of the two checks.
        hw.Frames(c.firstBite - 1);
        EXPECT_FLOAT_EQ(hw.hero->health, 100) << c.zombies << " zombies, a step before the first bite";
        hw.Frame();
        EXPECT_FLOAT_EQ(hw.hero->health, 80) << c.zombies << " zombies, the first bite";
        // The first bite's own frame has already run, hence the extra -1: for one zombie 32 + 62 =
        // 94 steps are done here, and the next frame is step 95.
        hw.Frames(c.secondBite - c.firstBite - 1);
        EXPECT_FLOAT_EQ(hw.hero->health, 80) << c.zombies << " zombies, a step before the second bite";
        hw.Frame();
        EXPECT_FLOAT_EQ(hw.hero->health, 60) << c.zombies << " zombies, the second bite";
    }
}

TEST(PlayerScriptBite, ALaterTouchBitesAfterFortyFiveHundredths) {
    HeroWorld hw;
    GameObject* z = hw.ZombieBody({0.25f, 0, 0.25f});
    // This contact of 0.3 s is below the 0.6 s needed for a first bite, so the zombie leaves with
    // nothing done.
    hw.Seconds(0.3);
    z->transform().SetPosition({5, 0, 5});  // steps away before biting
    hw.Seconds(0.2);
    z->transform().SetPosition({0.25f, 0, 0.25f});
    // The new contact is still under 0.45 s. Added to the earlier 0.3 s it would make 0.72 s and
    // pass even the 0.6 s limit, so full health here also shows that the old contact time is not
    // carried over.
    hw.Seconds(0.42);
    EXPECT_FLOAT_EQ(hw.hero->health, 100);
    // Contact now lasts 0.5 s, past 0.45 but short of 0.6, so this bite can only come from the
    // shorter wait of a later touch.
    hw.Seconds(0.08);
    EXPECT_FLOAT_EQ(hw.hero->health, 80);
}

TEST(PlayerScriptDamage, DiesBelowOneHealthNotAtOne) {
    // The limit is on what is left after the hit: 1.5 - 0.6 = 0.9 kills, 1.6 - 0.6 = 1.0 does not.
    // The third row makes sure that a hit of zero at exactly 1 changes nothing.
    struct Case {
        float health, damage;
        bool dies;
    } cases[] = {{1.5f, 0.6f, true}, {1.6f, 0.6f, false}, {1.0f, 0.0f, false}, {20.0f, 20.0f, true}};
    for (const Case& c : cases) {
        HeroWorld hw;
        hw.hero->health = c.health;
        hw.hero->TakeDamage(c.damage, false);
        // Death also clears the remainder: in the first row 0.9 would be left by subtraction
        // alone, yet health must read zero or less.
        EXPECT_EQ(hw.hero->health <= 0.0f, c.dies) << c.health << " - " << c.damage;
        // The pending SceneChange call is the sign that the death sequence has begun; a survivor
        // must not have it scheduled.
        EXPECT_EQ(hw.hero->IsInvoking(&PlayerScript::SceneChange), c.dies);
    }
}

TEST(PlayerScriptDamage, AHitShowsOnTheBarTextOverlayAndSound) {
    HeroWorld hw;
    // The half point checks that the bar and the text keep fractions instead of rounding to whole
    // health. The second argument marks the hit as a punch, which adds the camera's punch sound.
    hw.hero->TakeDamage(10.5f, true);
    EXPECT_FLOAT_EQ(hw.world().FindWithTag(tags::kHealthSlider)->GetComponent<Slider>()->GetValue(), 89.5f);
    EXPECT_EQ(hw.world().FindWithTag(tags::kHealthText)->GetComponent<Text>()->text, "89.5/100");
    EXPECT_FLOAT_EQ(hw.hud.blood->color.a, FollowCam::kBloodAlpha);
    EXPECT_TRUE(hw.hero->bloodHit->IsPlaying());
    EXPECT_EQ(hw.hero->aud->lastOneShot, hw.hero->hit1);
    EXPECT_EQ(hw.cam->punchAudS->lastOneShot, hw.cam->punch) << "a punch";
    EXPECT_TRUE(hw.pistol->isHurt);
    hw.Seconds(1.02);
    EXPECT_FALSE(hw.pistol->isHurt) << "the aim pause lasts a second";
}

TEST(PlayerScriptDamage, ShieldBlocksEveryHitAndBiteButNotACar) {
    HeroWorld hw;
    hw.hero->shieldActive = true;
    // The hit comes before anything else in a fresh world, so a null last sound and a still
    // particle system mean that it caused neither.
    hw.hero->TakeDamage(50, true);
    EXPECT_FLOAT_EQ(hw.hero->health, 100);
    EXPECT_EQ(hw.hero->aud->lastOneShot, nullptr) << "no sound";
    EXPECT_FALSE(hw.hero->bloodHit->IsPlaying()) << "no blood";
    hw.ZombieBody({0.25f, 0, 0.25f});
    // Two seconds hold enough contact for a bite at about 0.6 s and another 1.25 s later, had the
    // shield let the bite timer run.
    hw.Seconds(2.0);
    EXPECT_FLOAT_EQ(hw.hero->health, 100) << "bites stand still";
    GameObject* car = hw.world().CreateObject("Car");
    car->tag = tags::kCar;
    // Only the flag was set above, so the shield's object is switched on by hand; otherwise its
    // being off after the car's touch would prove nothing.
    hw.hero->shield->gameObject().SetActive(true);
    hw.Touch(car);
    EXPECT_FLOAT_EQ(hw.hero->health, 0) << "a car kills through the shield";
    EXPECT_FALSE(hw.hero->shield->gameObject().ActiveSelf());
}

// ---- pickups -------------------------------------------------------------------------------

TEST(PlayerScriptPickup, HealthAddsTenUpToAHundred) {
    // The sum is capped, not refused: 95 + 10 stops at 100, and 89.5 becomes 99.5 with its
    // fraction kept. A pickup touched at full health is still used up.
    struct Case {
        float before, after;
    } cases[] = {{100, 100}, {95, 100}, {90, 100}, {89.5f, 99.5f}, {40, 50}};
    for (const Case& c : cases) {
        HeroWorld hw;
        hw.hero->health = c.before;
        CoinScript* p = hw.Pickup("Health");
        p->healthPow = true;
        hw.Touch(&p->gameObject());
        EXPECT_FLOAT_EQ(hw.hero->health, c.after) << "from " << c.before;
        EXPECT_TRUE(p->picked) << "consumed at " << c.before;
        EXPECT_TRUE(p->startFading);
        hw.Seconds(1.6);
        EXPECT_FALSE(p->gameObject().ActiveSelf()) << "gone 1.5 s later";
    }
}

TEST(PlayerScriptPickup, CoinValuesWithTheDoublerAndTheGrowingChest) {
    // The rows sit on both sides of two limits. The doubler turns 4 into 8 but leaves 5 and 6
    // alone, and a value of 5 is still a plain coin while 6 already behaves as a chest.
    struct Case {
        int value;
        bool doubler;
        int credited;
        bool chest;
    } cases[] = {{4, true, 8, false},
                 {4, false, 4, false},
                 {5, true, 5, false},
                 {6, true, 6, true},
                 {30, false, 30, true}};
    for (const Case& c : cases) {
        HeroWorld hw;
        hw.progress->CoinDoubler = c.doubler;
        hw.maker->MyMoney = 100;
        CoinScript* p = hw.Pickup("Coin");
        p->coinPow = true;
        p->MoneyValue = c.value;
        // A chest credits its present value first and grows afterwards: with 6 the hero gets 6,
        // and the pickup then holds 13.
        p->increseValue = 7;
        GameObject* lid = hw.world().CreateObject("Lid", &p->gameObject());
        p->chest = &lid->transform();
        ParticleSystem* burst = hw.world().CreateObject("Burst")->AddComponent<ParticleSystem>();
        // The burst is stopped before the touch, so if it plays afterwards the pickup must have
        // started it.
        burst->Stop(true);
        hw.cam->coinPs = burst;
        hw.Touch(&p->gameObject());
        const std::string label = std::to_string(c.value) + (c.doubler ? " doubled" : "");
        EXPECT_EQ(hw.maker->MyMoney, 100 + c.credited) << label;
        EXPECT_EQ(hw.logic->collectedCoins, c.credited) << label;
        EXPECT_EQ(hw.world().FindWithTag(tags::kCoinCounter)->GetComponent<Text>()->text,
                  std::to_string(c.credited))
            << label;
        EXPECT_EQ(burst->IsPlaying(), c.chest) << label;
        EXPECT_EQ(p->MoneyValue, c.chest ? c.value + 7 : c.value) << label;
        EXPECT_NEAR(lid->transform().LocalScale().x, c.chest ? 1.1f : 1.0f, 1e-5f) << label;
        // A second touch of a picked pickup only plays the sound.
        hw.Touch(&p->gameObject());
        // For a chest this also guards the grown value: a second credit would add 13 to the first
        // 6.
        EXPECT_EQ(hw.logic->collectedCoins, c.credited) << label;
    }
}

TEST(PlayerScriptPickup, FirstSetFlagDecidesInFlagOrder) {
    HeroWorld hw;
    CoinScript* p = hw.Pickup("Mixed");
    // With three flags set, the coin is handled and the other two are ignored, so one pickup gives
    // one effect. The unchanged speed factor and shield below confirm it.
    p->coinPow = p->fastPow = p->shieldPow = true;
    p->MoneyValue = 3;
    hw.Touch(&p->gameObject());
    EXPECT_EQ(hw.logic->collectedCoins, 3);
    EXPECT_FLOAT_EQ(hw.hero->xSpeed, 1.0f);
    EXPECT_FALSE(hw.hero->shieldActive);

    CoinScript* s = hw.Pickup("SlowAndShield");
    // Coin and speed are out of the way here, which leaves slow motion to win over the shield.
    s->slowPow = s->shieldPow = true;
    hw.Touch(&s->gameObject());
    EXPECT_TRUE(hw.cam->isSlowMo);
    EXPECT_TRUE(hw.pow->IsSlow);
    EXPECT_FALSE(hw.hero->shieldActive);
}

TEST(PlayerScriptPickup, ShieldLastsItsBarTime) {
    HeroWorld hw;
    hw.pow->shieldTime = 3.0f;
    CoinScript* p = hw.Pickup("Shield");
    p->shieldPow = true;
    hw.Touch(&p->gameObject());
    EXPECT_TRUE(hw.hero->shield->gameObject().ActiveSelf());
    // The two hits bracket the end of the shield: the first lands at 2.9 s and is blocked, the
    // second at 3.05 s and costs its full 30.
    hw.Seconds(2.9);
    hw.hero->TakeDamage(30, false);
    EXPECT_FLOAT_EQ(hw.hero->health, 100) << "still shielded";
    hw.Seconds(0.15);
    EXPECT_FALSE(hw.hero->shield->gameObject().ActiveSelf());
    hw.hero->TakeDamage(30, false);
    EXPECT_FLOAT_EQ(hw.hero->health, 70);
}

// Each pickup schedules its own end, and each end resets the speed to normal but only doubles the
// step delay. The delay goes 0.2, 0.1, 0.05 at the pickups and returns to 0.2 only once both ends
// have run.
TEST(PlayerScriptPickup, TwoSpeedPickupsEndAtTheFirstEndAndRestoreFootDelay) {
    HeroWorld hw;
    hw.pow->fastTime = 4.0f;
    CoinScript* a = hw.Pickup("SpeedA");
    a->fastPow = true;
    hw.Touch(&a->gameObject());
    EXPECT_FLOAT_EQ(hw.hero->xSpeed, 2.0f);
    EXPECT_FLOAT_EQ(hw.hero->anim->speed, 2.0f);
    EXPECT_FLOAT_EQ(hw.hero->footDelay, 0.1f);
    hw.Seconds(2.0);
    CoinScript* b = hw.Pickup("SpeedB");
    b->fastPow = true;
    hw.Touch(&b->gameObject());
    EXPECT_FLOAT_EQ(hw.hero->footDelay, 0.05f);
    // This is 4.05 s after the first pickup and 2.05 s after the second, whose own four seconds
    // have almost two left.
    hw.Seconds(2.05);
    EXPECT_FLOAT_EQ(hw.hero->xSpeed, 1.0f) << "the first boost's end ends it";
    hw.Seconds(2.0);
    EXPECT_FLOAT_EQ(hw.hero->xSpeed, 1.0f);
    EXPECT_FLOAT_EQ(hw.hero->footDelay, 0.2f) << "halved twice, doubled twice";
}

TEST(PlayerScriptPickup, SpecialGunForTenSecondsAndRefusedWhileOneIsHeld) {
    HeroWorld hw;
    CoinScript* first = hw.Pickup("Gun2");
    first->specialGun = true;
    // The id counts from 1 while the list counts from 0, so gun 2 is specials[1] and gun 3 below
    // is specials[2].
    first->spGunID = 2;
    hw.Touch(&first->gameObject());
    EXPECT_TRUE(hw.specials[1]->ActiveSelf());
    EXPECT_FALSE(hw.pistol->gameObject().ActiveSelf());
    EXPECT_EQ(hw.specials[1]->transform().Parent(), hw.hero->hand);
    hw.Seconds(5.0);
    CoinScript* second = hw.Pickup("Gun3");
    second->specialGun = true;
    second->spGunID = 3;
    hw.Touch(&second->gameObject());
    EXPECT_FALSE(hw.specials[2]->ActiveSelf()) << "refused while a special gun is held";
    EXPECT_TRUE(second->picked) << "but consumed";
    // The first pickup is now 10.05 s old. Had the refused one restarted the ten seconds, the
    // special gun would stay for about five more.
    hw.Seconds(5.05);
    EXPECT_TRUE(hw.pistol->gameObject().ActiveSelf()) << "the normal weapon 10 s after the first";
    EXPECT_FALSE(hw.specials[1]->ActiveSelf());
}

// ---- footsteps -----------------------------------------------------------------------------

TEST(PlayerScriptFootSteps, AlternateWhileTheMoveStickIsHeld) {
    HeroWorld hw;
    hw.moveButton->touched = true;
    // With a step delay of 0.2 s the first foot has sounded by 0.23 s and the second is not yet
    // due; 0.22 s later, at 0.45 s, the second has sounded too.
    hw.Seconds(0.23);
    EXPECT_EQ(hw.hero->aud->lastOneShot, hw.hero->footStep[0]);
    hw.Seconds(0.22);
    EXPECT_EQ(hw.hero->aud->lastOneShot, hw.hero->footStep[1]);
    hw.moveButton->touched = false;
    hw.Frame();
    EXPECT_EQ(hw.hero->footId, 0) << "the next walk starts with the first foot";
}

// ---- death ---------------------------------------------------------------------------------

TEST(PlayerScriptDeath, RagdollWeaponDropCameraRecordAndResultsEightRealSecondsLater) {
    HeroWorld hw(0.02f);
    hw.logic->killCount = 7;
    hw.logic->collectedCoins = 12;
    hw.logic->waveNum = 3;
    hw.Seconds(1.0);
    // The hit takes more than is left, 10 - 20 = -10, so the text below must show 0 instead of a
    // negative number.
    hw.hero->health = 10;
    hw.hero->TakeDamage(20, true);

    // The living body hands over to the ragdoll: its colliders and animator go off, and the rigid
    // bodies stop being kinematic so that physics can move them.
    EXPECT_FALSE(hw.hero->capsule->IsEnabled());
    EXPECT_FALSE(hw.hero->sphere->IsEnabled());
    EXPECT_FALSE(hw.hero->anim->IsEnabled());
    EXPECT_TRUE(hw.world().FindWithTag(tags::kUI)->GetComponent<Animator>()->GetBool("Died"));
    for (Rigidbody* r : hw.hero->rigids) EXPECT_FALSE(r->IsKinematic()) << r->gameObject().name;
    EXPECT_EQ(hw.world().FindWithTag(tags::kHealthText)->GetComponent<Text>()->text, "0/100");
    EXPECT_TRUE(hw.hero->bloodFlow->IsPlaying());
    EXPECT_TRUE(hw.cam->isDead);
    EXPECT_TRUE(hw.cam->isSlowMo);
    EXPECT_EQ(hw.cam->target.Get(), &hw.hero->bloodFlow->transform());
    EXPECT_EQ(hw.progress->zomsKilled, 7);
    EXPECT_EQ(hw.progress->coinsCollected, 12);
    EXPECT_EQ(hw.progress->wavesSurvived, 3);
    // One second was played before the fatal hit, and that is the time recorded.
    EXPECT_EQ(hw.progress->endlessTime, 1);
    EXPECT_EQ(hw.pistol->transform().Parent(), nullptr) << "the weapon is dropped";
    EXPECT_FALSE(hw.pistol->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(hw.pistol->playerIsDead);
    EXPECT_FALSE(hw.pistol->IsEnabled());

    // The ragdoll falls and the hero no longer moves by the sticks.
    const float hipsBefore = hw.hero->rigids[1]->transform().Position().y;
    // The stick is pushed only now, and the root's x must stay put for the next second although
    // the same push would carry a living hero 2.8 units.
    hw.Stick(1, 0);
    const Vec3 rootBefore = hw.HeroPos();
    hw.RealSeconds(1.0);
    EXPECT_LT(hw.hero->rigids[1]->transform().Position().y, hipsBefore - 0.1f);
    EXPECT_NEAR(hw.HeroPos().x, rootBefore.x, 0.05f);

    // Two scaled seconds at 0.4 take 5 real seconds; the remaining 3 run at normal speed.
    hw.RealSeconds(6.7);
    EXPECT_EQ(hw.world().ActiveSceneIndex(), 4) << "7.7 real seconds after the death";
    hw.RealSeconds(0.5);
    EXPECT_EQ(hw.world().ActiveSceneIndex(), 5) << "8.2 real seconds after the death";
    // The time scale is global and not part of a scene, so the slow motion of the death would
    // carry on into the results unless it is reset.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST(PlayerScriptButtons, RestartReloadsTheMapAndBackGoesToTheMenu) {
    HeroWorld hw;
    hw.hero->Restart();
    hw.Frame();
    // Map 4 is entered twice, once by the fixture and once by the restart, so this is a real
    // reload and not the old scene going on.
    EXPECT_EQ(hw.world().EnteredScenes(), (std::vector<int>{4, 4}));
    // The reload builds a new hero, so it is looked up again; the fixture's pointer belongs to the
    // scene that was left.
    PlayerScript* fresh = hw.world().FindObjectOfType<PlayerScript>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->health, 100);
    fresh->back();
    hw.Frame();
    EXPECT_EQ(hw.world().ActiveSceneIndex(), 2);
}

}  // namespace
}  // namespace dw::test
