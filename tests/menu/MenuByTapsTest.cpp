// The menus driven by taps only, from the intro: buy and select a hero and a weapon, launch a map
// through the loading screen, and find the purchases in the save files.
#include <array>

#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/MenuFixture.h"
#include "menu/UIControl.h"
#include "menu/ads/Advertisements.h"
#include "menu/save/CurWeapon.h"
#include "menu/save/SaveOperations.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"

namespace dw::test {
namespace {

int CountPersistent(World& w, const char* name) {
    int n = 0;
    for (const auto& o : w.PersistentScene().Objects())
        if (o->name == name) ++n;
    return n;
}

std::string TextOf(World& w, const char* name) {
    GameObject* o = w.Find(name);
    const Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : std::string("<missing>");
}

TEST(MenuByTaps, IntroBootsToTheMenuWithTheLaunchObjectsOnce) {
    MenuWorld mw;
    mw.Load(0);
    EXPECT_EQ(mw->ActiveSceneIndex(), 0);
    mw.Frames(60 * 2);
    EXPECT_EQ(mw->ActiveSceneIndex(), 0) << "the logo stays for three seconds";
    ASSERT_TRUE(mw.RunUntilScene(1, 1.5));
    ASSERT_TRUE(mw.RunUntilScene(2, 1.5)) << "the roster opens the menu a second after boot";
    for (const char* name : {"Progress", "PlayerMaker", "Advertisements"})
        EXPECT_EQ(CountPersistent(mw.world(), name), 1) << name;
    // Into the weapon shop and back: still one of each.
    mw.TapOn("WeaponsButton");
    ASSERT_TRUE(mw.RunUntilScene(3, 5));
    mw.TapOn("Back");
    ASSERT_TRUE(mw.RunUntilScene(2, 5));
    for (const char* name : {"Progress", "PlayerMaker", "Advertisements"})
        EXPECT_EQ(CountPersistent(mw.world(), name), 1) << name;
}

TEST(MenuByTaps, BuySelectAndLaunchAreSaved) {
    MenuWorld mw(1000);
    mw.Load(2);
    EXPECT_EQ(TextOf(mw.world(), "Coins"), "1000");

    // Hero shop: the second hero costs 300.
    mw.TapOn("HeroesButton");
    ASSERT_TRUE(mw.Shown("HeroAction"));
    mw.TapOn("NextHero");
    EXPECT_EQ(TextOf(mw.world(), "HeroName"), "Gamer");
    mw.TapOn("HeroAction");
    EXPECT_EQ(TextOf(mw.world(), "Coins"), "700");
    EXPECT_EQ(PlayerMaker::maker->currentPlayer, 0) << "buying does not select";
    mw.TapOn("HeroAction");
    EXPECT_EQ(PlayerMaker::maker->currentPlayer, 1);
    mw.TapOn("ShopBack");
    EXPECT_TRUE(mw.Shown("PlayButton"));

    // Weapon shop: the second gun costs 400.
    mw.TapOn("WeaponsButton");
    ASSERT_TRUE(mw.RunUntilScene(3, 5));
    mw.TapOn("NextGun");
    ASSERT_TRUE(mw.Shown("GunAction"));
    EXPECT_EQ(TextOf(mw.world(), "GunName"), "Heavy Pistol");
    mw.TapOn("GunAction");
    EXPECT_EQ(TextOf(mw.world(), "Coins"), "300");
    mw.TapOn("GunAction");
    mw.TapOn("Back");  // out of focus: the roster takes the gun
    EXPECT_EQ(PlayerMaker::maker->currentWeapon, 1);
    mw.TapOn("Back");  // out of the shop
    ASSERT_TRUE(mw.RunUntilScene(2, 5));

    // Map list: the first map is owned and launches behind the loading screen.
    mw.TapOn("PlayButton");
    ASSERT_TRUE(mw.Shown("Map0"));
    mw.TapOn("Map0");
    const UIControl* loading = mw->FindObjectOfType<UIControl>();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->startLoad) << "the map button starts the loading screen";
    EXPECT_FALSE(loading->tipText->text.empty()) << "the tip shows at once";
    ASSERT_TRUE(mw.RunUntilScene(4, 10)) << "now in scene " << mw->ActiveSceneIndex();
    EXPECT_EQ(PlayerMaker::maker->currentPlayer, 1);
    EXPECT_EQ(PlayerMaker::maker->currentWeapon, 1);

    int coins = -1;
    SaveOperations::LoadCoins(mw.folder(), coins);
    EXPECT_EQ(coins, 300);
    std::array<ShopItem, 24> heroes{};
    int hero = -1;
    SaveOperations::LoadHeroes(mw.folder(), heroes, hero);
    EXPECT_TRUE(heroes[1].bought && heroes[1].selected);
    EXPECT_TRUE(heroes[0].bought && !heroes[0].selected);
    EXPECT_EQ(hero, 1);
    std::array<ShopItem, 17> guns{};
    int current = -1, selected = -1;
    SaveOperations::LoadWeapons(mw.folder(), guns, current, selected);
    EXPECT_TRUE(guns[1].bought && guns[1].selected);
    EXPECT_FALSE(guns[0].selected);
    int curWpn = -1;
    SaveOperations::LoadCurWPN(mw.folder(), curWpn);
    EXPECT_EQ(curWpn, 1);
}

TEST(MenuByTaps, SettingsOpenAndAGiftVideoPaysOnceFinished) {
    MenuWorld mw(10);
    mw.Load(2);
    mw.TapOn("SettingsButton");
    EXPECT_TRUE(mw.Shown("SettingsPanel"));
    mw.Load(2);
    mw.TapOn("StatsButton");
    EXPECT_TRUE(mw.Shown("StatsPanel"));
    mw.Load(2);
    mw.Frames(60 * 5);  // the network starts and loads its first video
    mw.TapOn("GiftButton");
    for (int i = 0; i < 60 * 60 && PlayerMaker::maker->MyMoney == 10; ++i) mw.Frame();
    EXPECT_EQ(PlayerMaker::maker->MyMoney, 35) << "the stand-in network plays the video to its end";
    EXPECT_EQ(Advertisements::GlobalAds->GiftAd_Num, 1);
}

TEST(MenuByTaps, TheResultsMenuButtonReturnsToTheMenuWithTheSavedCoins) {
    MenuWorld mw(120);
    mw.Load(2);
    PlayerMaker::maker->MyMoney += 35;  // picked up in a match, which saves the wallet
    PlayerMaker::maker->SaveCoins();
    mw.Load(5);
    for (int i = 0; i < 60 * 30 && !mw.Shown("Menu"); ++i) mw.Frame();  // the count-up ends
    ASSERT_TRUE(mw.Shown("Menu"));
    mw.Frames(30);  // the buttons slide in
    mw.TapOn("Menu");
    ASSERT_TRUE(mw.RunUntilScene(2, 5));
    EXPECT_EQ(TextOf(mw.world(), "Coins"), "155");
    int saved = -1;
    SaveOperations::LoadCoins(mw.folder(), saved);
    EXPECT_EQ(saved, 155);
}

}  // namespace
}  // namespace dw::test
