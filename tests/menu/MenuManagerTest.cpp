// The main menu: seasonal sets by date, the gift limit and its grey icon, the doubler button, the
// exit question, and the face and lamp outside Halloween.
#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/MenuFX.h"
#include "menu/MenuFixture.h"
#include "menu/MenuManager.h"
#include "menu/ads/Advertisements.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"

namespace dw::test {
namespace {

// Drives the menu scene with taps, key presses and frames, then checks what is shown, paid and
// counted. Open builds a new MenuWorld, loads scene 2 and calls Hook, which finds the MenuManager
// and replaces its two video callbacks with ones that reward at once. A load creates a new menu,
// so Hook has to run again before menu or the replaced callbacks are used. The gift count and the
// coins live outside the menu, which is how they last from one load to the next.
class MenuManagerTest : public ::testing::Test {
protected:
    // The date override is global to the application, so a date left set would choose the seasonal
    // set for the tests that follow.
    void TearDown() override { Application::SetDateOverride(nullptr); }
    void Open(int coins = 0) {
        mw = std::make_unique<MenuWorld>(coins);
        mw->Load(2);
        Hook();
    }
    // The menu of the current scene, with a video that always plays to the end: the gift pays 25
    // coins, the doubler arms.
    void Hook() {
        menu = (*mw)->FindObjectOfType<MenuManager>();
        ASSERT_NE(menu, nullptr);
        // A video that always plays to the end: the gift pays 25 coins, the doubler arms.
        menu->showGiftAd = [](Text* coins, MenuManager& m) {
            Advertisements::GlobalAds->GiftAd_Num++;
            PlayerMaker::maker->MyMoney += 25;
            if (coins) coins->SetText(std::to_string(PlayerMaker::maker->MyMoney));
            m.PlayCoinPS();
        };
        // CoinDoubler is set before DoublerActivation, so the activation already finds the doubler
        // armed. The counter tells whether a tap asked for a video at all, which the check mark
        // alone could not show.
        menu->showDoublerAd = [this](MenuManager& m) {
            ++doublerVideos;
            m.progress->CoinDoubler = true;
            m.DoublerActivation();
        };
    }
    bool GiftIsGrey() { return menu->vidButton->sprite.texture == menu->greyGift.texture; }

    std::unique_ptr<MenuWorld> mw;
    MenuManager* menu = nullptr;
    int doublerVideos = 0;
};

// The cases are neighbouring days on the two sides of a border: 20 October still shows the day set
// and 21 October the night set. The Christmas set runs over the new year, from 18 December to 20
// January.
TEST_F(MenuManagerTest, SeasonalSetsFollowTheDateBorders) {
    struct Case {
        int month, day;
        const char* shown;  // which set is active
    };
    const Case cases[] = {
        {10, 20, "DayProps"}, {10, 21, "NightProps"}, {11, 10, "NightProps"}, {11, 11, "DayProps"},
        {12, 17, "DayProps"}, {12, 18, "XmasProps"},  {1, 20, "XmasProps"},   {1, 21, "DayProps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month);
        const LocalDate d{2026, c.month, c.day};
        Application::SetDateOverride(&d);
        Open();
        // All three sets are checked, so a date that shows two sets at once fails just as one that
        // shows none.
        for (const char* set : {"DayProps", "NightProps", "XmasProps"})
            EXPECT_EQ(mw->Shown(set), std::string(set) == c.shown) << set;
        const MenuFX* fx = (*mw)->FindObjectOfType<MenuFX>();
        EXPECT_EQ(fx->D_Light->IsEnabled(), std::string(c.shown) != "NightProps")
            << "the sun is off at Halloween";
    }
}

TEST_F(MenuManagerTest, HalloweenLampFlickersAndTheFaceCyclesOtherDaysTheyStayStill) {
    for (bool halloween : {true, false}) {
        const LocalDate d{2026, halloween ? 10 : 6, halloween ? 31 : 1};
        Application::SetDateOverride(&d);
        Open();
        const MenuFX* fx = (*mw)->FindObjectOfType<MenuFX>();
        mw->Frames(60 * 5);
        const float range = fx->P_Light->range;
        if (halloween) {
            EXPECT_GE(range, 99.0f);
            EXPECT_LE(range, 129.5f);
            EXPECT_TRUE(fx->c.r == 0.0f || fx->c.r == 1.0f);
        } else {
            EXPECT_FALSE(fx->P_Light->gameObject().ActiveInHierarchy());
            const Color f = fx->face->color;
            // White with full alpha is 1 + 1 + 1 + 1 = 4, so one sum covers the four channels.
            EXPECT_NEAR(f.r + f.g + f.b + f.a, 4.0f, 1e-3f) << "the face stays white";
        }
    }
}

TEST_F(MenuManagerTest, ThreeGiftsPayTheFourthDoesNothingAndAMatchStartAllowsThreeMore) {
    Open(0);
    EXPECT_FALSE(GiftIsGrey());
    // Four taps against a limit of three: 25 * min(i, 3) gives 25, 50, 75 and 75 again. The icon
    // is grey from the first gift although two more are still paid, so grey does not yet mean
    // refused.
    for (int i = 1; i <= 4; ++i) {
        mw->TapOn("GiftButton");
        EXPECT_EQ(PlayerMaker::maker->MyMoney, 25 * std::min(i, 3)) << "tap " << i;
        EXPECT_TRUE(GiftIsGrey()) << "grey after the first granted gift, tap " << i;
    }
    EXPECT_EQ(mw->world().Find("Coins")->GetComponent<Text>()->text, "75");

    // Back from another scene without a match: grey from the first frame.
    mw->Load(3);
    mw->Load(2);
    Hook();
    EXPECT_TRUE(GiftIsGrey());

    // A match start resets the count: the map scene's driver does it.
    mw->Load(4);
    mw->Load(2);
    EXPECT_EQ(Advertisements::GlobalAds->GiftAd_Num, 0);
    Hook();
    EXPECT_FALSE(GiftIsGrey()) << "normal icon after a match";
    mw->TapOn("GiftButton");
    EXPECT_EQ(PlayerMaker::maker->MyMoney, 100) << "a fourth gift pays after the match";
}

TEST_F(MenuManagerTest, TheGreyIconFromTheFirstFrameStartsAtTwoGifts) {
    // A gift taken in the running menu greys the icon at once, but one earlier gift leaves it
    // normal after a load: 1 gives the normal icon, 2 the grey one.
    for (int given : {1, 2}) {
        Open();
        Advertisements::GlobalAds->GiftAd_Num = given;
        mw->Load(2);
        Hook();
        EXPECT_EQ(GiftIsGrey(), given >= 2) << given;
    }
}

TEST_F(MenuManagerTest, TheDoublerButtonRefusesWhileArmedAndTheMarkShowsFromTheFirstFrame) {
    Open();
    EXPECT_FALSE(mw->Shown("CheckMark"));
    mw->TapOn("DoublerButton");
    EXPECT_EQ(doublerVideos, 1);
    EXPECT_TRUE(mw->Shown("CheckMark"));
    EXPECT_TRUE(mw->Shown("DoublerConfirm"));
    mw->TapOn("ConfirmOk");
    EXPECT_FALSE(mw->Shown("DoublerConfirm"));
    mw->TapOn("DoublerButton");
    EXPECT_EQ(doublerVideos, 1) << "no second video while armed";
    // Hook is not needed after this load, since the check that follows finds its object by name
    // and does not use menu.
    mw->Load(2);
    EXPECT_TRUE(mw->Shown("CheckMark")) << "armed when the menu is created again";
}

TEST_F(MenuManagerTest, TheExitQuestionStaysUntilCancelled) {
    Open();
    // The second Escape shows that the key does not toggle the question. Each press has its own
    // release and frames, so the second one counts as a new press.
    for (int press = 0; press < 2; ++press) {
        mw->Input()->Push(InputEvent::Key(KeyCode::Escape, true));
        mw->Frame();
        mw->Input()->Push(InputEvent::Key(KeyCode::Escape, false));
        mw->Frames(2);
        EXPECT_TRUE(mw->Shown("AskExit"));
    }
    mw->TapOn("PlayButton");  // behind the question
    EXPECT_FALSE(mw->Shown("Modes")) << "the question covers the menu";
    mw->TapOn("ExitNo");
    EXPECT_FALSE(mw->Shown("AskExit"));
    mw->TapOn("HeroesButton");
    EXPECT_TRUE(mw->Shown("HeroShop"));
    EXPECT_FALSE(mw->Shown("Home"));
    mw->TapOn("ShopBack");
    EXPECT_TRUE(mw->Shown("Home"));
    mw->TapOn("PlayButton");
    EXPECT_TRUE(mw->Shown("Modes"));
    mw->TapOn("ModesBack");
    EXPECT_TRUE(mw->Shown("Home"));
}

}  // namespace
}  // namespace dw::test
