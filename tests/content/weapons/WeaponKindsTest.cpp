// The gun templates: each builds whole (normal guns tagged "RealWPN", special guns not) with its grip
// point, a muzzle and, where it fires projectiles, a projectile template; and every kind flag is
// used by some gun.
#include <gtest/gtest.h>

#include <string>

#include "content/weapons/WeaponKinds.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "player/HeroFixture.h"
#include "player/IKHandler.h"
#include "player/WeaponControl.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Gun templates are instantiated one at a time and their parts are checked against the flags they
// carry, so a gun is asked only for what its own flags call for. A second test turns this round
// and searches the guns for each flag, so that no flag goes unused. The last walks a hero into a
// crate for each special gun and checks which gun is active afterwards. Normal and special guns
// share one running index in the first two tests, normal ones first.
TEST(WeaponKinds, EveryGunBuildsWithItsGripMuzzleAndAmmunition) {
    TestWorld tw;
    for (int n = 0; n < WeaponKinds::kCount + WeaponKinds::kSpecialCount; ++n) {
        const bool special = n >= WeaponKinds::kCount;
        // Special guns are numbered from 1, so the index is shifted: n equal to kCount gives
        // Special(1), and the last n gives Special(kSpecialCount).
        TemplateRef t = special ? WeaponKinds::Special(n - WeaponKinds::kCount + 1)
                                : WeaponKinds::TemplateFor(WeaponKinds::NameAt(n));
        ASSERT_NE(t, nullptr) << n;
        GameObject* g = tw->Instantiate(t, Vec3(0), Quat(1, 0, 0, 0));
        const WeaponControl* wc = g->GetComponent<WeaponControl>();
        ASSERT_NE(wc, nullptr) << t->Name();
        EXPECT_EQ(g->CompareTag(tags::kRealWPN), !special) << t->Name();
        EXPECT_NE(g->transform().FindDeep(IKHandler::kGripName), nullptr) << t->Name();
        EXPECT_NE(wc->spawnLoc, nullptr) << t->Name();
        // An equality, so it fails both ways: a projectile gun without a bullet template, and a
        // sniper or rainbow gun that has one.
        EXPECT_EQ(wc->bullet == nullptr, wc->IsSniper || wc->IsRainBow) << t->Name();
        if (wc->IsSniper || wc->IsRainBow) {
            EXPECT_NE(wc->sniper, nullptr) << t->Name();
        }
        // From here each block applies only to guns with the flag; a gun without it may leave
        // these parts null.
        if (wc->hasRotater) {
            EXPECT_TRUE(wc->rotater && wc->spawnLoc2) << t->Name();
        }
        if (wc->rLauncher) {
            EXPECT_NE(wc->rocketAnim, nullptr) << t->Name();
        }
        if (wc->hasMuzzle) {
            EXPECT_TRUE(wc->flashMuzzle && wc->flashLight) << t->Name();
        }
        if (wc->IsNyan) {
            EXPECT_NE(wc->nyanAud, nullptr) << t->Name();
        }
        tw->Destroy(g);
        tw.Frame();
    }
}

// For each flag, guns are built in index order until one has it set. A failure names the flag that
// no gun carries.
TEST(WeaponKinds, EachKindFlagIsCarriedBySomeGun) {
    TestWorld tw;
    using Flag = bool WeaponControl::*;
    // Pointers to members let one loop read any of the flags; the text beside each serves only the
    // failure message.
    const std::pair<const char*, Flag> flags[] = {{"Rapid", &WeaponControl::Rapid},
                                                  {"IsNyan", &WeaponControl::IsNyan},
                                                  {"IsMultiBullet", &WeaponControl::IsMultiBullet},
                                                  {"IsTwoBullet", &WeaponControl::IsTwoBullet},
                                                  {"IsRainBow", &WeaponControl::IsRainBow},
                                                  {"IsSniper", &WeaponControl::IsSniper},
                                                  {"hasPS", &WeaponControl::hasPS},
                                                  {"hasEmPs", &WeaponControl::hasEmPs},
                                                  {"hasRotater", &WeaponControl::hasRotater},
                                                  {"noAnim", &WeaponControl::noAnim},
                                                  {"rLauncher", &WeaponControl::rLauncher},
                                                  {"IsGrenadeL", &WeaponControl::IsGrenadeL},
                                                  {"hasMuzzle", &WeaponControl::hasMuzzle},
                                                  {"ContSound", &WeaponControl::ContSound},
                                                  {"CanShake", &WeaponControl::CanShake}};
    for (const auto& [name, flag] : flags) {
        bool used = false;
        // The !used condition ends the search at the first match, which saves building the
        // remaining guns.
        for (int n = 0; n < WeaponKinds::kCount + WeaponKinds::kSpecialCount && !used; ++n) {
            TemplateRef t = n >= WeaponKinds::kCount ? WeaponKinds::Special(n - WeaponKinds::kCount + 1)
                                                     : WeaponKinds::TemplateFor(WeaponKinds::NameAt(n));
            GameObject* g = tw->Instantiate(t, Vec3(0), Quat(1, 0, 0, 0));
            // The flag is copied into a local here, so nothing reads the gun once it is destroyed
            // on the next line.
            used = g->GetComponent<WeaponControl>()->*flag;
            tw->Destroy(g);
            tw.Frame();
        }
        EXPECT_TRUE(used) << name;
    }
}

TEST(WeaponKinds, WalkingIntoASpecialGunCrateHandsOverThatGun) {
    for (int number = 1; number <= WeaponKinds::kSpecialCount; ++number) {
        // A new world for each crate, so the hero starts with the pistol out again and no earlier
        // special gun is active.
        HeroWorld hw;
        WeaponKinds::MakeSpecialPickup(hw.world(), number, {1.2f, 0, 0});
        hw.Frame();
        EXPECT_TRUE(hw.pistol->gameObject().ActiveSelf()) << number << ": not yet reached";
        // The crate lies 1.2 units along +x, so the stick is pushed that way and held for the
        // second that follows.
        hw.Stick(1, 0);
        hw.Seconds(1.0);
        EXPECT_FALSE(hw.pistol->gameObject().ActiveSelf()) << number;
        // Crate numbers start at 1 but the array at 0: crate 1 must switch on specials[0].
        EXPECT_TRUE(hw.specials[number - 1]->ActiveSelf()) << number;
    }
}

}  // namespace
}  // namespace dw::test
