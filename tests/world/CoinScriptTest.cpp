// Pickups as the player meets them: a second before they can be taken, their lifetimes, the swell
// and shrink of the vanish, the chest's value across waves, bobbing and spinning, and the bomb.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/world/PickupTemplates.h"
#include "enemies/ZombieFixture.h"
#include "player/HeroFixture.h"

namespace dw::test {
namespace {

// A pickup of the game's own templates, lying inactive as in its pool.
GameObject* Pooled(World& w, const std::string& kind) {
    // The two coins are instantiated from templates, while the chest and the power-ups are built
    // straight into the world; any name not listed here is passed on as a power-up kind.
    GameObject* o = nullptr;
    if (kind == "Coin") {
        o = w.Instantiate(PickupTemplates::Coin());
    } else if (kind == "CoinRed") {
        o = w.Instantiate(PickupTemplates::CoinRed());
    } else if (kind == "Chest") {
        o = PickupTemplates::MakeChest(w);
    } else {
        o = PickupTemplates::MakePowerUp(w, kind.c_str());
    }
    // Switched off here so that the SetActive(true) in Drop is a real change from off to on, which
    // is what begins a new life for the pickup.
    o->SetActive(false);
    return o;
}

// Placed and activated as the match driver drops it.
CoinScript* Drop(GameObject* o, const Vec3& at) {
    // The position and iniPos are both written before the activation, so whatever runs on
    // switching on already sees the new place and not that of an earlier drop.
    o->transform().SetPosition(at);
    CoinScript* c = o->GetComponent<CoinScript>();
    c->iniPos = at;
    o->SetActive(true);
    return c;
}

constexpr Vec3 kAway{-20, 0, -20};  // out of the hero's reach

// With a lifetime of 25 s the checks fall at 24.95, 25.05, 26.4 and 26.5 s, on either side of the
// end of the lifetime and then around the end of the 1.5 s vanish.
TEST(CoinScript, UntouchedPickupsShrinkAwayAtTheEndOfTheirLifetime) {
    struct Case {
        const char* kind;
        double lifetime;
    } cases[] = {{"Coin", 25}, {"CoinRed", 25}, {"Chest", 25}, {"Xlr8", 15}, {"Bomb", 15}, {"SloMo", 15}};
    for (const Case& c : cases) {
        // Each kind gets a fresh world, so neither the clock nor a pickup left from the case
        // before can affect it.
        HeroWorld hw;
        CoinScript* p = Drop(Pooled(hw.world(), c.kind), kAway);
        GameObject& o = p->gameObject();
        hw.Seconds(c.lifetime - 0.05);
        EXPECT_FLOAT_EQ(o.transform().LocalScale().x, 1.0f) << c.kind << " still whole before its end";
        EXPECT_TRUE(o.GetComponent<CapsuleCollider>()->IsEnabled()) << c.kind << " still collectable";
        hw.Seconds(0.1);
        EXPECT_LT(o.transform().LocalScale().x, 1.0f) << c.kind << " shrinks at once, without a swell";
        // The collider goes off as soon as the shrinking starts, so a pickup that is already
        // vanishing can no longer be taken.
        EXPECT_FALSE(o.GetComponent<CapsuleCollider>()->IsEnabled()) << c.kind;
        hw.Seconds(1.35);
        EXPECT_TRUE(o.ActiveSelf()) << c.kind << " lies until 1.5 s after its end";
        hw.Seconds(0.1);
        EXPECT_FALSE(o.ActiveSelf()) << c.kind << " back in its pool";
    }
}

// The coin is dropped right where the hero stands and nobody moves, so passing time alone makes it
// collectable. The second drop of the same object shows that the delay starts afresh on each
// activation. The expected counts rely on a coin being worth 1.
TEST(CoinScript, ADroppedPickupCanBeWalkedOntoOnlyAfterItsFirstSecond) {
    HeroWorld hw;
    GameObject* coin = Pooled(hw.world(), "Coin");
    for (int drop = 1; drop <= 2; ++drop) {
        Drop(coin, hw.HeroPos());
        hw.Seconds(0.9);
        EXPECT_EQ(hw.logic->collectedCoins, drop - 1) << "drop " << drop << ": not collectable yet";
        hw.Seconds(0.2);
        EXPECT_EQ(hw.logic->collectedCoins, drop) << "drop " << drop << ": the hero's contact takes it";
        // This outlasts the 1.5 s vanish; were the coin still active, the next Drop would not
        // switch it on anew.
        hw.Seconds(1.6);
        ASSERT_FALSE(coin->ActiveSelf()) << "drop " << drop << ": reused next";
    }
}

TEST(CoinScript, APickupInTheWayDoesNotStopTheHero) {
    HeroWorld hw;
    CoinScript* p = Drop(Pooled(hw.world(), "Shield"), hw.HeroPos() + Vec3(0, 0, 1.0f));
    // Waits out the first second before the hero sets off, so the pickup can be taken by the time
    // he reaches it.
    hw.Seconds(1.1);
    const float startZ = hw.HeroPos().z;
    hw.Stick(0, 1);
    hw.Seconds(1.0);
    hw.Stick(0, 0);
    // The pickup lies 1 unit ahead, so a gain of more than 2 units means he went past it and was
    // not held up at its edge.
    EXPECT_GT(hw.HeroPos().z - startZ, 2.0f) << "ran on through the pickup";
    EXPECT_TRUE(p->picked);
    EXPECT_TRUE(hw.hero->shieldActive);
}

TEST(CoinScript, ACollectedCoinSwellsThenShrinksAndLeavesItsPoolSlotFree) {
    HeroWorld hw;
    CoinScript* p = Drop(Pooled(hw.world(), "Coin"), kAway);
    hw.Seconds(2.0);
    hw.Touch(&p->gameObject());
    // The reference stays good through the whole test because the pickup is only switched off and
    // on again, never destroyed.
    const Transform& t = p->transform();
    hw.Seconds(0.14);
    const float swollen = t.LocalScale().x;
    EXPECT_GT(swollen, 1.5f) << "swells toward twice its size";
    EXPECT_LE(swollen, 2.0f);
    hw.Seconds(0.2);
    EXPECT_LT(t.LocalScale().x, swollen) << "then shrinks";
    hw.Seconds(0.3);
    // The scale reaches zero well before the object is switched off, so an invisible pickup still
    // holds its pool slot for a while.
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.0f);
    hw.Seconds(0.76);  // 1.44 s after the touch
    EXPECT_TRUE(p->gameObject().ActiveSelf());
    hw.Seconds(0.1);
    EXPECT_FALSE(p->gameObject().ActiveSelf());
    // Read only after the whole vanish, so a second count at any moment of it would show up here.
    EXPECT_EQ(hw.logic->collectedCoins, PickupTemplates::kCoinValue) << "counted once";

    // No frame runs between this drop and the checks, so the scale and the picked flag have to be
    // reset by the activation itself.
    Drop(&p->gameObject(), kAway);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f) << "whole again when reused";
    EXPECT_FALSE(p->picked);
}

// Counted from the first drop, the checks come at 17, 26.9 and 27.1 s. At 17 s the first drop's 15
// s are over but the second drop is only 5 s old, so a timer left running would be caught there.
// The test reads startFading because the object itself stays active during the vanish.
TEST(CoinScript, ReuseCancelsTheLifetimeOfTheEarlierDrop) {
    HeroWorld hw;
    GameObject* o = Pooled(hw.world(), "Xlr8");
    Drop(o, kAway);
    hw.Seconds(10.0);
    o->SetActive(false);
    hw.Seconds(2.0);
    Drop(o, kAway);  // 12 s after the first drop
    hw.Seconds(5.0);
    EXPECT_FALSE(o->GetComponent<CoinScript>()->startFading) << "the first drop's end does not fire";
    hw.Seconds(9.9);
    EXPECT_FALSE(o->GetComponent<CoinScript>()->startFading) << "14.9 s after the second drop";
    hw.Seconds(0.2);
    EXPECT_TRUE(o->GetComponent<CoinScript>()->startFading) << "the second drop's own 15 s";
}

TEST(CoinScript, TheChestKeepsItsValueWhenUncollectedAndGrowsWhenTaken) {
    HeroWorld hw;
    GameObject* chest = Pooled(hw.world(), "Chest");
    CoinScript* c = Drop(chest, kAway);
    const Transform* model = c->chest;
    ASSERT_NE(model, nullptr);
    // 25 s of lifetime, 1.5 s of vanish and 0.1 s to spare.
    hw.Seconds(26.6);
    ASSERT_FALSE(chest->ActiveSelf()) << "gone after 25 s and the vanish";
    EXPECT_EQ(c->MoneyValue, PickupTemplates::kChestValue);
    EXPECT_FLOAT_EQ(model->LocalScale().x, 1.0f);

    // The growth applies after the payment: the first taking pays kChestValue and leaves the model
    // at scale 1.1, the second pays kChestValue + kChestGrowth and leaves it at 1.2.
    for (int wave = 0; wave < 2; ++wave) {
        Drop(chest, kAway);
        hw.Seconds(1.1);
        // The hero's total keeps adding up across waves, so only the difference from here tells
        // what this chest paid.
        const int before = hw.logic->collectedCoins;
        hw.Touch(chest);
        const int worth = PickupTemplates::kChestValue + wave * PickupTemplates::kChestGrowth;
        EXPECT_EQ(hw.logic->collectedCoins - before, worth) << "wave " << wave;
        EXPECT_NEAR(model->LocalScale().x, 1.0f + 0.1f * static_cast<float>(wave + 1), 1e-5f);
        hw.Seconds(1.6);
    }
}

TEST(CoinScript, LowValuePickupsBobAndSpinningOnesTurn) {
    struct Case {
        int value;
        bool bobs;
    } cases[] = {{4, true}, {5, false}};
    for (const Case& c : cases) {
        HeroWorld hw;
        CoinScript* p = Drop(Pooled(hw.world(), "Coin"), kAway);
        // Both cases use the same coin template, so the value alone decides: 4 still bobs, 5 no
        // longer does.
        p->MoneyValue = c.value;
        float low = 1e9f, high = -1e9f;
        const Vec3 f0 = p->transform().Forward();
        for (int i = 0; i < 100; ++i) {
            hw.Frame();
            low = std::min(low, p->transform().Position().y);
            high = std::max(high, p->transform().Position().y);
        }
        EXPECT_EQ(high - low > 0.1f, c.bobs) << "value " << c.value << ": rose and fell " << high - low;
        // 100 frames of 0.02 s at 120 degrees a second: 240 degrees about its up axis.
        const Vec3 f1 = p->transform().Forward();
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN; the clamp prevents that.
        const float turned = std::acos(std::clamp(glm::dot(f0, f1), -1.0f, 1.0f)) * kRadToDeg;
        // acos only yields angles from 0 to 180, so a turn of 240 degrees reads as 360 - 240 =
        // 120.
        EXPECT_NEAR(turned, 120.0f, 2.0f) << "value " << c.value;
        EXPECT_NEAR(f1.y, 0.0f, 1e-4f) << "turns about the up axis";
    }
}

TEST(CoinScript, ABombKillsZombiesWithinTwoUnitsAndSparesTheHero) {
    ZombieWorld zw;
    const Vec3 at{0, 0, 0};
    // The two zombies stand on opposite sides, one inside the 2-unit radius and one outside it.
    RagZomControl* near = zw.Spawn("simple", at + Vec3(1.6f, 0, 0));
    RagZomControl* far = zw.Spawn("simple", at + Vec3(-2.6f, 0, 0));
    for (RagZomControl* z : {near, far}) z->health = z->startHealth = 200;
    // The hero is only 0.5 units from the bomb, well inside its radius, so his full health at the
    // end is due to being spared and not to distance.
    zw.hero->transform().SetPosition(at + Vec3(0, 0, 0.5f));
    zw.Frame();
    CoinScript* bomb = Drop(PickupTemplates::MakePowerUp(zw.world(), "Bomb"), at);
    zw.Seconds(1.1);
    // The contact is built by hand and given straight to the hero, so the moment of the touch does
    // not depend on the physics step.
    Contact touch;
    touch.gameObject = &bomb->gameObject();
    touch.pointCount = 1;
    zw.hero->OnContactBegin(touch);
    zw.Frame();
    EXPECT_TRUE(near->isDead) << "1.6 units away";
    EXPECT_FALSE(far->isDead) << "2.6 units away";
    EXPECT_FLOAT_EQ(far->health, 200.0f);
    EXPECT_FLOAT_EQ(zw.hero->health, 100.0f);
}

}  // namespace
}  // namespace dw::test
