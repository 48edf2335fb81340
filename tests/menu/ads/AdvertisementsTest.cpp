// The rewarded-video layer across the launch's scenes: the gift limit and its reset by a match, the
// doubler, the last request winning, paying only in the menu, and videos that never pay.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "match/GameLogic.h"
#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/ads/AdRewardReceiver.h"
#include "menu/ads/Advertisements.h"
#include "menu/save/SaveOperations.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

constexpr int kBoot = 1, kMenu = 2, kShop = 3, kMatch = 4;
// Given to the roster directly in the boot scene and not written to the coins file, so a saved
// amount can only come from a payment.
constexpr int kStartCoins = 100;

// What the menu shows of a paid video.
class MenuProbe : public AdRewardReceiver {
public:
    // The counts belong to one probe, and each load of the menu scene builds a new one, so they
    // start from zero again after a visit to another scene.
    int doublerShown = 0, coinBursts = 0;
    void DoublerActivation() override { ++doublerShown; }
    void PlayCoinPS() override { ++coinBursts; }
};

class AdsWorld {
public:
    // Declaration order matters: the world takes its data folder from dir and net is taken from
    // the world, so each must exist before the next, and the folder outlives the world on
    // destruction.
    TempDir dir;
    // Each frame advances 0.1 s, so frame counts below are tenths of a second: 8 frames are 0.8 s.
    TestWorld tw{WorldConfig{.dataDir = dir.path()}, 0.1f};
    AdNetwork& net = AdNetwork::Of(tw.world());

    // `setup` adjusts the network before the layer initialises it.
    explicit AdsWorld(const std::function<void(AdNetwork&)>& setup = {}) {
        net.initSeconds = 0.0f;
        // Loading and playing both end between two frames (0.45 s is reached on the fifth, 1.95 s
        // on the twentieth), so float rounding cannot shift the frame on which they finish.
        net.loadSeconds = 0.45f;
        net.videoSeconds = 1.95f;
        // Runs after the defaults, so a test can override them, and before the boot scene creates
        // the layer.
        if (setup) setup(net);
        tw->RegisterScene(kBoot, "Boot", [](World& w) {
            GameObject* p = w.CreateObject("Progress");
            p->tag = tags::kProgress;
            p->AddComponent<InGameProgress>();
            GameObject* m = w.CreateObject(names::kPlayerMaker);
            m->AddComponent<PlayerMaker>()->MyMoney = kStartCoins;
            w.CreateObject("Ads")->AddComponent<Advertisements>();
        });
        tw->RegisterScene(kMenu, "Menu", [](World& w) {
            w.CreateObject("Menu")->AddComponent<MenuProbe>();
            w.CreateObject("Coins")->AddComponent<Text>();
        });
        tw->RegisterScene(kShop, "Shop", [](World& w) { w.CreateObject("Shop"); });
        tw->RegisterScene(kMatch, "Match", [](World& w) {
            GameObject* g = w.CreateObject("Driver");
            g->tag = tags::kGameController;
            g->AddComponent<GameLogic>();
        });
        Load(kBoot);
        // Must come before the menu load, which replaces the boot scene and would take the roster
        // with it.
        tw->DontDestroyOnLoad(tw->Find(names::kPlayerMaker));  // the roster lives for the launch
        Load(kMenu);
        tw.Frames(8);  // initialised, first video loaded
    }

    void Load(int scene) {
        tw->LoadScene(scene);
        tw.Frames(2);
    }
    Advertisements& ads() { return *Advertisements::GlobalAds; }
    PlayerMaker& maker() { return *PlayerMaker::maker; }
    // Looked up on every call, because a pointer kept from an earlier menu scene would dangle
    // after a load.
    MenuProbe* menu() { return tw->FindObjectOfType<MenuProbe>(); }
    Text* coins() { return tw->Find("Coins")->GetComponent<Text>(); }
    // Call it with the menu scene loaded: the coins text exists in no other scene, and coins()
    // dereferences what Find returns.
    bool RequestGift() { return ads().RequestGift(coins(), menu()); }
    // Plays the requested video to its end and lets the next one load.
    void Watch() { tw.Frames(30); }
    int SavedCoins() {
        // Stays -1 when there is no saved amount to load, which tells "never saved" apart from a
        // balance of zero.
        int saved = -1;
        SaveOperations::LoadCoins(tw->dataFolder(), saved);
        return saved;
    }
};

TEST(Advertisements, ThreeGiftsPay75TheFourthIsRefusedAndAMatchOffersThreeMore) {
    AdsWorld a;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(a.RequestGift()) << "gift " << i;
        a.Watch();
        EXPECT_EQ(a.maker().MyMoney, kStartCoins + 25 * i);
        EXPECT_EQ(a.coins()->text, std::to_string(kStartCoins + 25 * i));
        EXPECT_EQ(a.menu()->coinBursts, i);
    }
    EXPECT_EQ(a.SavedCoins(), kStartCoins + 75);
    EXPECT_FALSE(a.RequestGift()) << "a fourth gift";
    // Gives a refused request the time of a whole video, so a late payment would show in the
    // balance.
    a.Watch();
    EXPECT_EQ(a.maker().MyMoney, kStartCoins + 75);

    // Visiting the weapon shop changes nothing; a match does.
    a.Load(kShop);
    a.Load(kMenu);
    EXPECT_FALSE(a.RequestGift()) << "back from the shop";
    a.Load(kMatch);
    a.Load(kMenu);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(a.RequestGift()) << "after the match, gift " << i;
        a.Watch();
    }
    // Three gifts before the match and three after it: 100 + 6 * 25 = 250.
    EXPECT_EQ(a.maker().MyMoney, kStartCoins + 150);
    EXPECT_FALSE(a.RequestGift());
}

TEST(Advertisements, TheDoublerArmsOnceAndIsRefusedWhileArmed) {
    AdsWorld a;
    ASSERT_TRUE(a.ads().RequestDoubler(a.menu()));
    a.Watch();
    const InGameProgress* p = a.ads().progress.Get();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->CoinDoubler);
    EXPECT_EQ(a.menu()->doublerShown, 1);
    EXPECT_EQ(a.maker().MyMoney, kStartCoins) << "the doubler pays no coins";
    EXPECT_FALSE(a.ads().RequestDoubler(a.menu())) << "refused while armed";
    a.Watch();
    EXPECT_EQ(a.menu()->doublerShown, 1);
    // The doubler does not use up one of the three gifts.
    EXPECT_EQ(a.ads().GiftAd_Num, 0);
}

TEST(Advertisements, TheLastRequestDecidesWhatAFinishedVideoPays) {
    struct Case {
        const char* name;
        bool doublerFirst;
        bool doublerArmed;
        int coins;
    };
    const Case cases[] = {{"doubler, then gift", true, false, kStartCoins + 25},
                          {"gift, then doubler", false, true, kStartCoins}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld a;
        a.net.videoSeconds = 60.0f;  // the first video is still playing when the second is asked for
        if (c.doublerFirst) {
            a.ads().RequestDoubler(a.menu());
            a.RequestGift();
        } else {
            a.RequestGift();
            a.ads().RequestDoubler(a.menu());
        }
        // 61 s, just past the end of the first 60 s video. A second one of that length could not
        // have finished yet, so one video settles the result, and the cases expect either the
        // coins or the doubler, not both.
        a.tw.Frames(610);
        EXPECT_EQ(a.maker().MyMoney, c.coins);
        EXPECT_EQ(a.ads().progress->CoinDoubler, c.doublerArmed);
    }
}

TEST(Advertisements, VideosThatDoNotFinishInTheMenuPayNothingAndDoNotCount) {
    struct Case {
        const char* name;
        bool loadFails, autoCache, hide, leaveMenu;
    };
    const Case cases[] = {{"failed to load, caching on its own", true, true, false, false},
                          {"failed to load, cached when asked", true, false, false, false},
                          {"closed early", false, true, true, false},
                          {"finished in the weapon shop", false, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The failure and caching switches go in through setup because the constructor already
        // runs the frames in which the first video loads.
        AdsWorld a([&c](AdNetwork& n) {
            n.loadFails = c.loadFails;
            n.SetAutoCache(c.autoCache);
        });
        EXPECT_TRUE(a.RequestGift()) << "the request itself is taken";
        if (c.hide) {
            // Half a second into the 1.95 s video, so it is closed while still playing.
            a.tw.Frames(5);
            a.ads().HideRewardedVideo();
        }
        // The load takes two frames, 0.2 s, so the video is still running when the shop replaces
        // the menu and ends during the wait below.
        if (c.leaveMenu) a.Load(kShop);
        a.Watch();
        EXPECT_FALSE(a.net.IsShowing());
        EXPECT_EQ(a.maker().MyMoney, kStartCoins);
        EXPECT_EQ(a.ads().GiftAd_Num, 0);
        EXPECT_EQ(a.SavedCoins(), -1) << "nothing was saved";
    }
}

TEST(Advertisements, ASecondLayerBuiltLaterStepsAsideAndAGiftPaysOnce) {
    AdsWorld a;
    Advertisements* first = Advertisements::GlobalAds.Get();
    a.tw.Make("Ads again")->AddComponent<Advertisements>();
    // Lets the second layer start and give way before the gift is requested.
    a.tw.Frames(2);
    EXPECT_EQ(Advertisements::GlobalAds.Get(), first);
    ASSERT_TRUE(a.RequestGift());
    a.Watch();
    // Two layers both paying for the same video would give 150 coins and a count of 2.
    EXPECT_EQ(a.maker().MyMoney, kStartCoins + 25);
    EXPECT_EQ(a.ads().GiftAd_Num, 1);
}

TEST(Advertisements, LivesThroughSceneLoadsWithTheBuildKeyInTestMode) {
    AdsWorld a;
    a.Load(kShop);
    a.Load(kMatch);
    a.Load(kMenu);
    // An assertion that stops the test, since ads() dereferences this handle in the checks that
    // follow.
    ASSERT_NE(Advertisements::GlobalAds.Get(), nullptr);
    EXPECT_EQ(a.ads().appKey.size(), 48u);
    EXPECT_TRUE(AdNetwork::IsValidAppKey(a.ads().appKey));
    EXPECT_TRUE(a.net.IsInitialized());
    EXPECT_TRUE(a.net.IsTesting());
}

}  // namespace
}  // namespace dw::test
