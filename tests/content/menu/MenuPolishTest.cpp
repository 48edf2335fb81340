// The menus' finish as a player meets it: panels grow in instead of popping up, every button
// clicks with its own sound, and buying a hero or a gun throws a burst.
#include <gtest/gtest.h>

#include "content/audio/SoundSet.h"
#include "content/menu/AnimatorPanels.h"
#include "content/menu/MenuClicks.h"
#include "menu/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"

namespace dw::test {
namespace {

// Plays the menus through taps on named buttons and checks what follows: panel scale over time,
// the last sound played and the number of live particles. MenuWorld loads a scene and turns a
// button name into a tap, and the tests then run a set number of frames, 60 to the second, before
// they look again. Objects are looked up by name in the loaded scene, so a lookup has to wait
// until that scene is there. A name that is not found gives a scale of -1, which no check for a
// resting or growing panel accepts as full size.
float ScaleOf(MenuWorld& mw, const char* name) {
    GameObject* o = mw.world().Find(name);
    return o ? o->transform().LocalScale().x : -1.0f;
}

TEST(MenuPolish, APanelGrowsInOverAShortTimeAndGoesAtOnce) {
    // The curve is checked alone first: it starts at kIntroFromScale, lies strictly between the
    // ends at half time, and holds at 1 long after the end instead of growing on.
    EXPECT_FLOAT_EQ(AnimatorPanels::IntroScale(0.0f), AnimatorPanels::kIntroFromScale);
    EXPECT_LT(AnimatorPanels::IntroScale(AnimatorPanels::kIntroTime * 0.5f), 1.0f);
    EXPECT_GT(AnimatorPanels::IntroScale(AnimatorPanels::kIntroTime * 0.5f), AnimatorPanels::kIntroFromScale);
    EXPECT_FLOAT_EQ(AnimatorPanels::IntroScale(AnimatorPanels::kIntroTime), 1.0f);
    EXPECT_FLOAT_EQ(AnimatorPanels::IntroScale(5.0f), 1.0f);

    MenuWorld mw;
    mw.Load(2);
    EXPECT_FLOAT_EQ(ScaleOf(mw, "Home"), 1.0f) << "the first panel is at rest";
    mw.TapOn("PlayButton");
    ASSERT_TRUE(mw.Shown("Modes"));
    // The tap itself runs frames, so the panel may already be past its starting scale; hence a
    // range here and not an exact value.
    const float early = ScaleOf(mw, "Modes");
    EXPECT_GT(early, AnimatorPanels::kIntroFromScale - 1e-4f);
    EXPECT_LT(early, 1.0f) << "still growing a few frames after the tap";
    mw.Frames(12);  // 0.2 s
    EXPECT_FLOAT_EQ(ScaleOf(mw, "Modes"), 1.0f);
    mw.TapOn("ModesBack");
    EXPECT_FALSE(mw.Shown("Modes")) << "a leaving panel goes at once";
    EXPECT_LT(ScaleOf(mw, "Home"), 1.0f) << "and the one it reveals grows in";
}

TEST(MenuPolish, EachButtonPlaysItsClick) {
    EXPECT_EQ(MenuClicks::KindFor("ShopBack"), MenuClicks::Kind::Back);
    EXPECT_EQ(MenuClicks::KindFor("ExitNo"), MenuClicks::Kind::Back);
    EXPECT_EQ(MenuClicks::KindFor("NextGun"), MenuClicks::Kind::NextPrev);
    EXPECT_EQ(MenuClicks::KindFor("Less"), MenuClicks::Kind::NextPrev);
    EXPECT_EQ(MenuClicks::KindFor("HeroAction"), MenuClicks::Kind::Special);
    EXPECT_EQ(MenuClicks::KindFor("PlayButton"), MenuClicks::Kind::Select);

    MenuWorld mw(1000);
    mw.Load(2);
    AudioSource* ui = mw.world().Find("MenuCanvas")->GetComponent<AudioSource>();
    const SoundSet& set = SoundSet::Game();
    // The source keeps its last clip between steps, so a silent button would show the clip before
    // it. Neighbouring steps therefore need different clips, as they have here.
    struct Step {
        const char* button;
        const char* clip;
    } steps[] = {{"HeroesButton", "Click"},
                 {"NextHero", "ClickNext"},
                 {"HeroAction", "ClickSpecial"},
                 {"ShopBack", "ClickBack"},
                 {"SettingsButton", "Click"}};
    for (const Step& s : steps) {
        // Buttons scale with their panel, so the tap waits until they are at their resting place.
        mw.Frames(12);  // the panel has grown in
        mw.TapOn(s.button);
        ASSERT_TRUE(ui->lastOneShot) << s.button;
        EXPECT_EQ(ui->lastOneShot, set.Get(s.clip)) << s.button;
    }
}

TEST(MenuPolish, BuyingAHeroThrowsTheCoinBurst) {
    MenuWorld mw(1000);
    mw.Load(2);
    ParticleSystem* bag = mw.world().Find("BagBurst")->GetComponent<ParticleSystem>();
    mw.TapOn("HeroesButton");
    mw.Frames(12);
    mw.TapOn("NextHero");
    // This zero is the baseline that ties the burst below to the purchase and not to opening or
    // browsing the shop.
    EXPECT_EQ(bag->ParticleCount(), 0) << "browsing throws nothing";
    mw.TapOn("HeroAction");  // buys the second hero
    EXPECT_GT(bag->ParticleCount(), 20);
    mw.Frames(120);
    EXPECT_EQ(bag->ParticleCount(), 0) << "the coins settle within two seconds";
}

TEST(MenuPolish, BuyingAGunThrowsSparksWhereItsLockWas) {
    MenuWorld mw(1000);
    mw.Load(2);
    mw.TapOn("WeaponsButton");
    // The weapons button leads to another scene, so the spark system can be looked up only after
    // that scene has loaded.
    ASSERT_TRUE(mw.RunUntilScene(3, 5));
    ParticleSystem* sparks = mw.world().Find("LockBurst")->FindChild("Fx")->GetComponent<ParticleSystem>();
    mw.TapOn("NextGun");
    mw.Frames(12);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    mw.TapOn("GunAction");  // buys the second gun
    EXPECT_GT(sparks->ParticleCount(), 20);
    // Sixty frames are one second, half the time the coin burst is given.
    mw.Frames(60);
    EXPECT_EQ(sparks->ParticleCount(), 0) << "the sparks die within a second";
}

}  // namespace
}  // namespace dw::test
