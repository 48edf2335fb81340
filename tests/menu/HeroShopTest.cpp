// The hero and map shop of the menu scene: prices at the balance, buying without selecting,
// browsing without wrap, the back button, the swipe, and the map list's locks and launches.
#include <array>
#include <cmath>
#include <cstdio>

#include "menu/CharacterSelecter.h"
#include "menu/HeroShopId.h"
#include "menu/MapId.h"
#include "menu/MenuFixture.h"
#include "menu/UIControl.h"
#include "menu/save/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"

namespace dw::test {
namespace {

class HeroShopTest : public ::testing::Test {
protected:
    // May be called several times in one test. A new world replaces the old one and the shop is
    // looked up again, because the previous pointer dies with its scene. The coins are in the save
    // file before scene 2 loads, so the shop starts with them.
    void Open(int coins) {
        mw = std::make_unique<MenuWorld>(coins);
        mw->Load(2);
        shop = (*mw)->FindObjectOfType<CharacterSelecter>();
        ASSERT_NE(shop, nullptr);
    }
    std::string Coins() { return shop->moneyText->text; }
    std::string Action() { return shop->actionText->text; }
    bool BuyPanelShown() { return shop->buyCanvas->ActiveSelf(); }

    std::unique_ptr<MenuWorld> mw;
    CharacterSelecter* shop = nullptr;
};

TEST_F(HeroShopTest, APriceAtTheBalanceIsAffordableOneCoinShortIsNot) {
    // Hero 1 costs 300.
    for (int coins : {299, 300, 301}) {
        SCOPED_TRACE(coins);
        Open(coins);
        shop->ChangeHero(true);
        EXPECT_EQ(Action(), "Buy 300 Coins");
        shop->ActionButton();
        // At 299 the press opens the panel and leaves label and balance alone; at 300 it leaves 0
        // coins and at 301 it leaves 1. The shown balance and the one in PlayerMaker are both
        // checked, since they are stored separately.
        const bool affordable = coins >= 300;
        EXPECT_EQ(BuyPanelShown(), !affordable);
        EXPECT_EQ(Coins(), std::to_string(affordable ? coins - 300 : coins));
        EXPECT_EQ(Action(), affordable ? "Select" : "Buy 300 Coins");
        EXPECT_EQ(PlayerMaker::maker->MyMoney, affordable ? coins - 300 : coins);
    }
}

TEST_F(HeroShopTest, BuyingDoesNotSelectASecondPressDoesAndTheFileFollowsEveryPress) {
    Open(1000);
    shop->ChangeHero(true);
    shop->ActionButton();
    EXPECT_EQ(PlayerMaker::maker->currentPlayer, 0);
    // Read back from disk, not from the shop, to show that the purchase was written at the press
    // itself.
    std::array<ShopItem, 24> saved{};
    int current = -1;
    SaveOperations::LoadHeroes(mw->folder(), saved, current);
    EXPECT_TRUE(saved[1].bought);
    EXPECT_FALSE(saved[1].selected);

    shop->ActionButton();
    EXPECT_EQ(Action(), "Selected");
    EXPECT_EQ(PlayerMaker::maker->currentPlayer, 1);
    SaveOperations::LoadHeroes(mw->folder(), saved, current);
    EXPECT_TRUE(saved[1].selected);
    EXPECT_FALSE(saved[0].selected) << "one selected hero";

    // Pressing on the selected hero changes nothing but rewrites the file.
    std::remove((mw->folder().Root() + "/HeroData.sam").c_str());
    shop->ActionButton();
    // 1000 less one payment of 300: neither selecting nor pressing again charges a second time.
    EXPECT_EQ(PlayerMaker::maker->MyMoney, 700);
    SaveOperations::LoadHeroes(mw->folder(), saved, current);
    EXPECT_TRUE(saved[1].selected);
}

TEST_F(HeroShopTest, ABoughtHeroCheersWithAVictoryDanceAndThenStandsIdle) {
    Open(1000);
    shop->ChangeHero(true);
    mw->Frames(2);
    Animator* anim = shop->herores[1]->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    shop->ActionButton();  // buys hero 1
    // At 60 frames a second this is half a second in, well inside the dance. Comparing seven
    // letters accepts whichever state starts with "Victory".
    mw->Frames(30);
    EXPECT_EQ(anim->CurrentStateName().substr(0, 7), "Victory");
    mw->Frames(150);  // the 1.6 s dance is over
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    shop->ActionButton();  // selecting it dances no more
    mw->Frames(30);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
}

TEST_F(HeroShopTest, BrowsingStopsAtBothEnds) {
    Open(0);
    const std::string first = shop->nameText->text;
    shop->ChangeHero(false);
    EXPECT_EQ(shop->nameText->text, first) << "no wrap before the first";
    const int last = static_cast<int>(shop->herores.size()) - 1;
    // Starting at hero 0, this many steps land exactly on the last one.
    for (int i = 0; i < last; ++i) shop->ChangeHero(true);
    const std::string lastName = shop->nameText->text;
    EXPECT_EQ(shop->currentId, last);
    EXPECT_TRUE(shop->herores[static_cast<size_t>(last)]->ActiveSelf());
    shop->ChangeHero(true);
    EXPECT_EQ(shop->nameText->text, lastName) << "no wrap after the last";
    // A refused step must not hide the current hero first, or the turntable would stand empty. The
    // step back afterwards shows that a real change does hide it.
    EXPECT_TRUE(shop->herores[static_cast<size_t>(last)]->ActiveSelf());
    shop->ChangeHero(false);
    EXPECT_FALSE(shop->herores[static_cast<size_t>(last)]->ActiveSelf());
}

TEST_F(HeroShopTest, BackShowsTheSelectedHeroAndTheMatchPlaysIt) {
    Open(0);
    shop->ChangeHero(true);
    shop->ChangeHero(true);
    EXPECT_EQ(PlayerMaker::maker->currentPlayer, 0) << "browsing is not choosing";
    // With no coins nothing was bought on the way to hero 2, so Back has to return to hero 0, the
    // one PlayerMaker still holds.
    shop->BackButton();
    EXPECT_TRUE(shop->herores[0]->ActiveSelf());
    EXPECT_FALSE(shop->herores[2]->ActiveSelf());
    EXPECT_EQ(shop->nameText->text, "Handsome");
    EXPECT_EQ(Action(), "Selected");
}

TEST_F(HeroShopTest, OneFingerSwipeTurnsTheTurntableTwoFingersDoNot) {
    Open(0);
    // The shop's own transform is the turntable, so its yaw is what a swipe changes.
    auto yaw = [&] { return shop->transform().EulerAngles().y; };
    InputSystem* in = mw->Input();
    const float before = yaw();
    // The finger goes down in a frame of its own, so the move in the next frame has a start point
    // to be measured from.
    in->PushTouch(InputEventType::TouchDown, 1, {900, 400});
    mw->Frame();
    in->PushTouch(InputEventType::TouchMove, 1, {960, 400});
    mw->Frame();
    const float afterOne = yaw();
    EXPECT_GT(std::abs(afterOne - before), 1.0f);
    in->PushTouch(InputEventType::TouchDown, 2, {300, 400});
    mw->Frame();
    // Both fingers move the same 60 pixels that turned the table before, so the finger count is
    // what makes the difference.
    in->PushTouch(InputEventType::TouchMove, 1, {1020, 400});
    in->PushTouch(InputEventType::TouchMove, 2, {360, 400});
    mw->Frame();
    EXPECT_NEAR(yaw(), afterOne, 1e-3f);
}

// Swiped round hard (two turns within about a second) the hero on the turntable reels; an ordinary
// turn, even a long one, leaves it standing. Spun on, it reels once (two sways) and then stands again.
TEST_F(HeroShopTest, AHardSpinMakesTheHeroDizzyAnOrdinaryTurnDoesNot) {
    struct Case {
        float pixelsPerFrame;
        int frames;
        bool dizzy;
    };
    // Speed decides, not distance: the first and third cases both travel 1200 pixels, but over 4 s
    // and over half a second. The last keeps up 3600 pixels a second for 6 s, long enough for a
    // reel to end while the finger is still moving.
    const Case cases[] = {{5, 240, false}, {12, 120, false}, {40, 30, true}, {60, 360, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pixelsPerFrame << " px a frame for " << c.frames);
        Open(0);
        mw->Frames(2);
        Animator* anim = shop->herores[0]->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        InputSystem* in = mw->Input();
        float x = 100;
        in->PushTouch(InputEventType::TouchDown, 1, {x, 400});
        mw->Frame();
        bool reeled = false;
        int reels = 0;
        // The direction flips every 15 frames, so even at 60 pixels a frame x stays between 100
        // and 1000, inside the 1280 pixel screen.
        for (int i = 0; i < c.frames; ++i) {
            // Back and forth across the screen, as a finger spins a turntable.
            x += (i / 15) % 2 ? -c.pixelsPerFrame : c.pixelsPerFrame;
            in->PushTouch(InputEventType::TouchMove, 1, {x, 400});
            mw->Frame();
            const bool now = anim->CurrentStateName() == "Dizzy";
            // Counts entries into the state, not frames spent in it, so one long reel counts as
            // one.
            if (now && !reeled) ++reels;
            reeled = now;
        }
        EXPECT_EQ(reels > 0, c.dizzy);
        EXPECT_LE(reels, 1);
        if (c.frames > 300) {
            EXPECT_EQ(anim->CurrentStateName(), "Idle") << "reeling on as long as it spins";
        }
    }
}

TEST_F(HeroShopTest, AMapIsBoughtByOnePressAndLaunchedByTheNext) {
    Open(1600);  // map 1 costs 1500
    MapId* map = shop->maps[1].Get();
    ASSERT_NE(map, nullptr);
    // tala is active while the map is locked and goes off with the purchase.
    EXPECT_TRUE(map->tala->ActiveSelf());
    shop->MapActionButton(1);
    EXPECT_TRUE(map->bought);
    EXPECT_FALSE(map->tala->ActiveSelf());
    EXPECT_EQ(Coins(), "100");
    EXPECT_FALSE(shop->uiMan->startLoad) << "buying does not launch";
    std::array<ShopItem, 8> saved{};
    SaveOperations::LoadMaps(mw->folder(), saved);
    EXPECT_TRUE(saved[1].bought);

    // Only 100 coins are left, so the press must open the panel and take nothing.
    shop->MapActionButton(2);  // 2500: too dear
    EXPECT_TRUE(BuyPanelShown());
    EXPECT_EQ(Coins(), "100");

    shop->MapActionButton(1);
    // Launching means handing the target scene and a delay of one second to uiMan, which does the
    // loading.
    EXPECT_TRUE(shop->uiMan->startLoad);
    EXPECT_EQ(shop->uiMan->sceneToLoad, map->sceneToLoad);
    EXPECT_EQ(shop->uiMan->loadingStartDelay, 1.0f);
}

TEST_F(HeroShopTest, TheEndlessRecordMapUnlocksAfterOneSecondSurvived) {
    for (int maxTime : {0, 1}) {
        SCOPED_TRACE(maxTime);
        mw = std::make_unique<MenuWorld>(0);
        // Open is not used here because the record has to be in the preferences before the menu
        // scene loads. With 0 the key is left unset, as for a player without a record.
        if (maxTime > 0) (*mw)->prefs().SetInt(prefkeys::kMaxTime, maxTime);
        mw->Load(2);
        mw->TapOn("PlayButton");  // the map list
        shop = (*mw)->FindObjectOfType<CharacterSelecter>();
        MapId* map = shop->maps[MapId::kEndlessRewardMap].Get();
        // The balance is 0, so the map can only have come from the record, not from a purchase.
        EXPECT_EQ(map->bought, maxTime >= 1);
        EXPECT_EQ(map->tala->ActiveSelf(), maxTime < 1);
        EXPECT_FALSE(shop->maps[1]->bought) << "only the map with id 2";
    }
}

}  // namespace
}  // namespace dw::test
