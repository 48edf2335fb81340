// The roster: ids to templates with their fall-backs, the armed hero SpawnHero builds, the animation
// set by weapon type, and the left hand's earliest pending return.
#include <gtest/gtest.h>

#include "content/heroes/HeroKinds.h"
#include "content/rig/HumanoidAnimations.h"
#include "content/weapons/RosterStock.h"
#include "content/weapons/WeaponKinds.h"
#include "player/HeroFixture.h"
#include "player/IKHandler.h"
#include "player/PlayerMaker.h"

namespace dw::test {
namespace {

// Ids 0 to 16 each have their own gun. One past the end, a negative id and a far too large one all
// give pixelGun, the gun of id 2, so a bad id still yields a usable template and not null.
TEST(PlayerMakerSelect, WeaponIdsAndTheirFallBack) {
    TestWorld tw;
    PlayerMaker* m = RosterStock::Make(tw.world());
    struct Case {
        int id;
        const char* name;
    };
    const Case cases[] = {
        {0, "BlackPistol"},     {1, "heavyPistol"}, {2, "pixelGun"},     {3, "MiniShotGun"},
        {4, "ShotGun"},         {5, "ak47"},        {6, "AssaultRifle"}, {7, "G3"},
        {8, "RifleMachine"},    {9, "UZI"},         {10, "MiniUZI"},     {11, "DoggyGun"},
        {12, "LaserGun"},       {13, "MachineGun"}, {14, "GrenadeGun"},  {15, "Sniper"},
        {16, "RocketLauncher"}, {17, "pixelGun"},   {-1, "pixelGun"},    {1000, "pixelGun"}};
    for (const Case& c : cases) {
        m->currentWeapon = c.id;
        ASSERT_NE(m->SelectWeapon(), nullptr) << c.id;
        EXPECT_EQ(m->SelectWeapon()->Name(), c.name) << c.id;
    }
}

// A sample of ids, including the last valid one, 23. Unlike weapons, unknown heroes fall back to
// id 0, as 24 and -1 show.
TEST(PlayerMakerSelect, HeroIdsAndTheirFallBack) {
    TestWorld tw;
    PlayerMaker* m = RosterStock::Make(tw.world());
    struct Case {
        int id;
        const char* name;
    };
    const Case cases[] = {{0, "Handsome"}, {1, "Gamer"}, {11, "Vorbax"},   {12, "emoBoy"},  {17, "vampy"},
                          {21, "jack"},    {23, "elf"},  {24, "Handsome"}, {-1, "Handsome"}};
    for (const Case& c : cases) {
        m->currentPlayer = c.id;
        ASSERT_NE(m->SelectPlayer(), nullptr) << c.id;
        // Both sides go through a template's Name(), so the table can use the roster's keys even
        // where a template is named differently.
        EXPECT_EQ(m->SelectPlayer()->Name(), HeroKinds::TemplateFor(c.name)->Name()) << c.id;
    }
}

// One gun for each stance type from 0 to 3, so every weapon animation set is reached through a
// real spawn.
TEST(PlayerMakerSpawn, BuildsTheChosenHeroWithTheGunInItsHandAndItsStance) {
    struct Case {
        int weapon;
        const char* gun;
        int type;
    };
    for (const Case c :
         {Case{0, "BlackPistol", 0}, Case{5, "ak47", 1}, Case{15, "Sniper", 2}, Case{13, "MachineGun", 3}}) {
        TestWorld tw;
        PlayerMaker* m = RosterStock::Make(tw.world());
        m->currentPlayer = 4;
        m->currentWeapon = c.weapon;
        m->SpawnHero({1, 0, 2});
        GameObject* hero = tw->FindWithTag(tags::kPlayer);
        GameObject* gun = tw->FindWithTag(tags::kRealWPN);
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(m->selectedPlayer, HeroKinds::TemplateForId(4));
        EXPECT_EQ(gun->name, c.gun);
        EXPECT_EQ(Distance(hero->transform().Position(), Vec3(1, 0, 2)), 0.0f);
        const PlayerScript* ps = hero->GetComponent<PlayerScript>();
        EXPECT_EQ(gun->transform().Parent(), ps->hand) << "in the hand";
        // The gun must sit at its own defPos relative to the hand, so parenting alone is not
        // enough.
        EXPECT_EQ(gun->transform().LocalPosition(), gun->GetComponent<WeaponControl>()->defPos);
        EXPECT_EQ(hero->GetComponent<Animator>()->GetAnimationSet(), HumanoidAnimations::WeaponSet(c.type))
            << c.gun;
    }
}

TEST(PlayerMakerSpawn, AnUnknownWeaponTypeKeepsTheTemplatesSet) {
    TestWorld tw;
    PlayerMaker* m = RosterStock::Make(tw.world());
    GameObject* hero = tw->Instantiate(HeroKinds::TemplateForId(0), Vec3(0), Quat(1, 0, 0, 0));
    Animator* a = hero->GetComponent<Animator>();
    // The set is kept from before any call, since that is what an unknown type must leave in
    // place. The types tried lie on both sides of the valid range 0 to 3.
    const AnimationSetRef own = a->GetAnimationSet();
    for (int type : {-1, 4, 99}) {
        m->SetAnimator(*hero, type);
        EXPECT_EQ(a->GetAnimationSet(), own) << type;
    }
    // Valid types still switch the set afterwards, which shows that the unchanged results above
    // came from the type and not from an animator that ignores changes.
    m->SetAnimator(*hero, 2);
    EXPECT_EQ(a->GetAnimationSet(), m->big);
    m->SetAnimator(*hero, 3);
    EXPECT_EQ(a->GetAnimationSet(), m->heavy);
}

// The first release is due back at 0.5 s and the second at 0.1 + 2.0 = 2.1 s. The grip is still
// free at 0.4 s and returning at 0.7 s, so a later, longer release does not postpone a return
// already pending.
TEST(LeftHandGrip, TheEarliestPendingReturnWins) {
    HeroWorld hw;
    IKHandler* ik = hw.hero->GetComponent<IKHandler>();
    ik->FreeIK(0.5f);
    hw.Seconds(0.1);
    ik->FreeIK(2.0f);  // a longer release asked while the first is pending
    hw.Seconds(0.3);
    EXPECT_EQ(ik->ikWeight, 0.0f) << "0.4 s after the first release";
    hw.Seconds(0.3);
    EXPECT_GT(ik->ikWeight, 0.0f) << "0.7 s: easing back already, not after 2.1 s";
}

}  // namespace
}  // namespace dw::test
