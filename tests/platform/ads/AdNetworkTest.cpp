// The stand-in ad network: initialisation by key, timed loading, failure, expiry, playback with its
// countdown, early close, and automatic caching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Runs AdNetwork through whole video lifecycles by stepping a TestWorld frame by frame and
// comparing the events heard with an expected list. Net puts together the world, its ad network
// and a Recorder subscribed to the network's events. A test adjusts the timings or failure
// switches, calls Initialize, lets frames pass and then calls Show, Hide or Cache. The settings
// have to come before Initialize, because with automatic caching the first load follows without
// another call.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// Every event, in the order heard.
struct Recorder {
    std::vector<std::string> events;
    std::vector<std::string> initErrors;
    // The handlers capture this, so the Recorder has to stay at the address where it subscribed. A
    // copy would receive nothing.
    explicit Recorder(AdNetwork& n) {
        n.onInitialized.Subscribe([this](const std::vector<std::string>& e) {
            initErrors = e;
            events.push_back("initialised");
        });
        n.onAdRevenue.Subscribe([this](double) { events.push_back("revenue"); });
        n.onRewardedVideoLoaded.Subscribe([this](bool) { events.push_back("loaded"); });
        n.onRewardedVideoFailedToLoad.Subscribe([this] { events.push_back("failed"); });
        n.onRewardedVideoShown.Subscribe([this] { events.push_back("shown"); });
        n.onRewardedVideoShowFailed.Subscribe([this] { events.push_back("show failed"); });
        n.onRewardedVideoClosed.Subscribe(
            [this](bool finished) { events.push_back(finished ? "closed finished" : "closed early"); });
        n.onRewardedVideoFinished.Subscribe(
            [this](double, std::string_view) { events.push_back("finished"); });
        n.onRewardedVideoExpired.Subscribe([this] { events.push_back("expired"); });
    }
};

// The member order matters: the network is looked up in the world of tw, and rec subscribes to
// that network, so each needs the one above it to exist already.
struct Net {
    TestWorld tw{WorldConfig{}, 0.1f};  // 0.1 s frames keep the timings easy to count
    AdNetwork& n = AdNetwork::Of(tw.world());
    Recorder rec{n};
    Net() {
        // With no delay, initialisation completes within the first frame after Initialize.
        n.initSeconds = 0.0f;
        // Off the frame grid, so each check sits clearly on one side of a deadline.
        n.loadSeconds = 0.45f;
        n.videoSeconds = 2.95f;
    }
    // Frames until `seconds` of real time have passed.
    void Run(double seconds) { tw.Frames(static_cast<int>(seconds / 0.1 + 0.5)); }
};

TEST(AdNetwork, AKeyOfFortyEightLowercaseHexDigitsInitialisesAndAVideoLoadsOnItsOwn) {
    Net t;
    t.n.Initialize(kKey, kAdKindRewardedVideo);
    t.Run(0.1);
    EXPECT_TRUE(t.n.IsInitialized());
    EXPECT_TRUE(t.rec.initErrors.empty());
    EXPECT_FALSE(t.n.IsLoaded()) << "loading takes its time";
    // Six frames have now passed since Initialize. The 0.45 s load began with the first of them,
    // so it is complete.
    t.Run(0.5);
    EXPECT_TRUE(t.n.IsLoaded());
    EXPECT_TRUE(t.n.CanShow());
    EXPECT_FALSE(t.n.CanShow("elsewhere")) << "only the default placement exists";
    EXPECT_GT(t.n.PredictedRevenue(), 0.0);
    EXPECT_EQ(t.rec.events, (std::vector<std::string>{"initialised", "loaded"}));
}

TEST(AdNetwork, AWrongKeyFailsTheInitialisationAndNothingEverLoads) {
    const std::string good = kKey;
    // The first four keys each break one part of the rule: 47 digits, 49 digits, capital letters,
    // and a g, which is not a hex digit.
    const std::string keys[] = {good.substr(1), good + "0",
                                "0123456789ABCDEF0123456789abcdef0123456789abcdef",
                                "0123456789abcdeg0123456789abcdef0123456789abcdef", ""};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        Net t;
        t.n.Initialize(key, kAdKindRewardedVideo);
        t.Run(2.0);
        EXPECT_FALSE(t.n.IsInitialized());
        // The initialised event is raised on failure too, so a listener has to look at the error
        // list to tell the outcomes apart.
        EXPECT_FALSE(t.rec.initErrors.empty());
        // An explicit request must not get round the failed initialisation either.
        t.n.Cache();
        t.Run(2.0);
        EXPECT_FALSE(t.n.IsLoaded());
        EXPECT_FALSE(t.n.Show());
    }
    EXPECT_TRUE(AdNetwork::IsValidAppKey(good));
}

TEST(AdNetwork, AShownVideoCountsDownThenFinishesAndClosesAndTheNextOneLoads) {
    Net t;
    t.n.Initialize(kKey, kAdKindRewardedVideo);
    t.Run(0.7);
    ASSERT_TRUE(t.n.Show());
    EXPECT_TRUE(t.n.IsShowing());
    // The remaining time is rounded up: 2.95 s shows as 3. After 11 frames 1.85 s are left, which
    // shows as 2.
    EXPECT_EQ(t.n.SecondsLeft(), 3);
    t.Run(1.05);
    EXPECT_EQ(t.n.SecondsLeft(), 2);
    t.Run(1.8);
    EXPECT_TRUE(t.n.IsShowing()) << "0.05 s before the end";
    t.Run(0.2);
    EXPECT_FALSE(t.n.IsShowing());
    // Revenue is reported when the video starts, not when it ends, and finished comes before the
    // close event.
    EXPECT_EQ(t.rec.events, (std::vector<std::string>{"initialised", "loaded", "shown", "revenue", "finished",
                                                      "closed finished"}));
    t.Run(0.6);
    EXPECT_TRUE(t.n.IsLoaded()) << "automatic caching fetches the next video";
}

TEST(AdNetwork, APlayingVideoCoversTheScreenWithItsCountdownUntilItEnds) {
    Net t;
    t.n.SetTesting(true);
    t.n.Initialize(kKey, kAdKindRewardedVideo);
    t.Run(0.7);
    ASSERT_TRUE(t.n.Show());
    // The same pointer is used again after the video has ended, so the overlay is switched off and
    // not destroyed.
    GameObject* overlay = t.tw->Find("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->ActiveInHierarchy());
    const Text* countdown = t.tw->Find("Countdown")->GetComponent<Text>();
    EXPECT_EQ(countdown->text, "Reward in 3");
    t.Run(1.05);
    EXPECT_EQ(countdown->text, "Reward in 2");
    EXPECT_EQ(t.tw->Find("TestMark")->GetComponent<Text>()->text, "TEST VIDEO");
    t.Run(2.0);
    EXPECT_FALSE(overlay->ActiveInHierarchy());
}

TEST(AdNetwork, HidingAPlayingVideoClosesItUnfinished) {
    Net t;
    t.n.Initialize(kKey, kAdKindRewardedVideo);
    t.Run(0.7);
    ASSERT_TRUE(t.n.Show());
    t.Run(1.0);
    t.n.Hide();
    // Longer than the 1.95 s that were left, so playback that went on after Hide would add a
    // finished event. The second loaded comes from automatic caching.
    t.Run(5.0);
    EXPECT_EQ(t.rec.events, (std::vector<std::string>{"initialised", "loaded", "shown", "revenue",
                                                      "closed early", "loaded"}));
}

TEST(AdNetwork, FailingNeverLoadingExpiringAndRefusedShowsPayNothing) {
    struct Case {
        const char* name;
        float loadSeconds;
        bool loadFails, showFails;
        float expireSeconds;
        std::vector<std::string> events;  // after initialising, waiting 1.6 s and asking to show
    };
    // A negative load time means the load never completes, and an expiry time of 0 means the video
    // does not expire. In the last row the video loads at about 0.6 s and expires at about 1.5 s;
    // a replacement would need another 0.45 s, so nothing is ready when Show is called at 1.6 s.
    const Case cases[] = {
        {"fails to load", 0.45f, true, false, 0.0f, {"initialised", "failed", "show failed"}},
        {"never loads", -1.0f, false, false, 0.0f, {"initialised", "show failed"}},
        {"refuses to show", 0.45f, false, true, 0.0f, {"initialised", "loaded", "show failed"}},
        {"expires", 0.45f, false, false, 0.85f, {"initialised", "loaded", "expired", "show failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Net t;
        t.n.loadSeconds = c.loadSeconds;
        t.n.loadFails = c.loadFails;
        t.n.showFails = c.showFails;
        t.n.expireSeconds = c.expireSeconds;
        t.n.Initialize(kKey, kAdKindRewardedVideo);
        t.Run(1.6);
        // A refused Show both returns false and raises the show-failed event, which is why that
        // event ends every list.
        EXPECT_FALSE(t.n.Show());
        EXPECT_FALSE(t.n.IsShowing());
        EXPECT_EQ(t.rec.events, c.events);
    }
}

TEST(AdNetwork, WithoutAutomaticCachingAVideoLoadsOnlyWhenAskedFor) {
    Net t;
    t.n.SetAutoCache(false);
    t.n.Initialize(kKey, kAdKindRewardedVideo);
    // Far longer than the load time, so still having no video means that no load was started.
    t.Run(2.0);
    EXPECT_FALSE(t.n.IsLoaded());
    t.n.Cache();
    // The load time counts from the Cache call: 0.4 s is just short of the deadline and the next
    // 0.2 s passes it.
    t.Run(0.4);
    EXPECT_FALSE(t.n.IsLoaded());
    t.Run(0.2);
    EXPECT_TRUE(t.n.IsLoaded());
}

TEST(AdNetwork, VideosPlayOnRealTimeWhileTheGameIsPaused) {
    Net t;
    t.n.Initialize(kKey, kAdKindRewardedVideo);
    t.Run(0.7);
    // Stops game time only once a video is loaded. The 3.2 s below outlast the 2.95 s video only
    // if playback counts real time.
    t.tw->clock().timeScale = 0.0f;
    ASSERT_TRUE(t.n.Show());
    t.Run(3.2);
    EXPECT_FALSE(t.n.IsShowing());
    EXPECT_EQ(t.rec.events.back(), "closed finished");
}

}  // namespace
}  // namespace dw::test
