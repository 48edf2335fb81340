// The rewarded-video layer: initialisation, the show-or-cache step and the paying handlers.
#include "menu/ads/Advertisements.h"

#include <string>

#include "BuildSettings.h"
#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"

namespace dw {

// Turns a menu request into a rewarded video, and the network's finished event into pay. The
// request leaves its kind in IsDoublerAd and its receivers in coinText and menuM;
// OnRewardedVideoFinished reads them when the event arrives, so they have to stay untouched in
// between unless a new request replaces them. The first layer created survives scene loads and
// subscribes once.
Ref<Advertisements> Advertisements::GlobalAds;

void Advertisements::OnCreate() {
    // One layer per launch: a second copy (a boot scene built twice) would pay every video twice,
    // so it stays disabled, hears nothing and goes with its scene.
    if (Advertisements* first = GlobalAds.Get(); first && first != this) {
        SetEnabled(false);
        return;
    }
    GlobalAds = this;
    world().DontDestroyOnLoad(&gameObject());
    // Set on creation, ahead of the Initialize call on the first frame.
    AdNetwork::Of(world()).SetTesting(testAds);
}

void Advertisements::OnFirstFrame() {
    appKey = build::kAdAppKey;
    AdNetwork::Of(world()).Initialize(appKey, kAdKindRewardedVideo);
    SetAdNetworkCallbacks();
    if (GameObject* p = world().FindWithTag(tags::kProgress)) progress = p->GetComponent<InGameProgress>();
}

void Advertisements::SetAdNetworkCallbacks() {
    // The method is public and each Subscribe adds a handler: a second round would run
    // OnRewardedVideoFinished twice for one video and pay 50 coins for a single gift.
    if (subscribed_) return;
    subscribed_ = true;
    AdNetwork& n = AdNetwork::Of(world());
    // Each handler holds a checked reference: a destroyed layer hears nothing.
    Ref<Advertisements> self(this);
    n.onInitialized.Subscribe([self](const std::vector<std::string>& e) {
        if (Advertisements* a = self.Get()) a->OnInitializationFinished(e);
    });
    n.onAdRevenue.Subscribe([self](double r) {
        if (Advertisements* a = self.Get()) a->OnAdRevenueReceived(r);
    });
    n.onRewardedVideoLoaded.Subscribe([self](bool pre) {
        if (Advertisements* a = self.Get()) a->OnRewardedVideoLoaded(pre);
    });
    n.onRewardedVideoFailedToLoad.Subscribe([self] {
        if (Advertisements* a = self.Get()) a->OnRewardedVideoFailedToLoad();
    });
    n.onRewardedVideoShown.Subscribe([self] {
        if (Advertisements* a = self.Get()) a->OnRewardedVideoShown();
    });
    n.onRewardedVideoShowFailed.Subscribe([self] {
        if (Advertisements* a = self.Get()) a->OnRewardedVideoShowFailed();
    });
    n.onRewardedVideoClosed.Subscribe([self](bool finished) {
        if (Advertisements* a = self.Get()) a->OnRewardedVideoClosed(finished);
    });
    n.onRewardedVideoFinished.Subscribe([self](double amount, std::string_view name) {
        if (Advertisements* a = self.Get()) a->OnRewardedVideoFinished(amount, name);
    });
    n.onRewardedVideoClicked.Subscribe([self] {
        if (Advertisements* a = self.Get()) a->OnRewardedVideoClicked();
    });
    n.onRewardedVideoExpired.Subscribe([self] {
        if (Advertisements* a = self.Get()) a->OnRewardedVideoExpired();
    });
}

void Advertisements::ShowOrCache() {
    AdNetwork& n = AdNetwork::Of(world());
    // A video that is not ready is only fetched, and only if the network does not cache by itself.
    // Nothing here shows it once it arrives; that takes another call.
    if (n.IsLoaded() && n.CanShow(AdNetwork::kDefaultPlacement)) {
        n.Show(AdNetwork::kDefaultPlacement);
    } else if (!n.IsAutoCacheEnabled()) {
        n.Cache();
    }
}

bool Advertisements::RequestGift(Text* c, AdRewardReceiver* m) {
    // Counts paid gifts, not requests, so a video that never finishes uses up nothing. Counts 0, 1
    // and 2 pass, 3 is refused.
    if (GiftAd_Num >= kGiftsPerMatch) return false;
    IsDoublerAd = false;
    ShowGiftAd(c, m);
    // True means the request was taken, even when ShowOrCache could only start caching.
    return true;
}

bool Advertisements::RequestDoubler(AdRewardReceiver* m) {
    if (IsDoublerArmed()) return false;
    // Written before the video can start, since the finished handler chooses the reward by it.
    IsDoublerAd = true;
    ShowDoublerAd(m);
    return true;
}

bool Advertisements::IsDoublerArmed() const {
    // A missing progress object reads as not armed, so the request goes through.
    const InGameProgress* p = progress.Get();
    return p && p->CoinDoubler;
}

void Advertisements::ShowGiftAd(Text* c, AdRewardReceiver* m) {
    ShowOrCache();
    coinText = c;
    menuM = m;
}

void Advertisements::ShowDoublerAd(AdRewardReceiver* m) {
    // coinText keeps the text of the last gift; the doubler branch never reads it.
    ShowOrCache();
    menuM = m;
}

void Advertisements::ShowRewardedVideo() {
    ShowOrCache();
}

void Advertisements::ShowAvailableRewardedVideo() {
    ShowOrCache();
}

void Advertisements::HideRewardedVideo() {
    AdNetwork::Of(world()).Hide();
}

void Advertisements::OnInitializationFinished(const std::vector<std::string>& errors) {
    // Joined for one log line: two errors a and b print as [a, b], none as [].
    std::string joined;
    for (const std::string& e : errors) {
        if (!joined.empty()) joined += ", ";
        joined += e;
    }
    const AdNetwork& n = AdNetwork::Of(world());
    Log::Info("ads: initialised%s; errors: [%s]", testAds ? " in test mode" : "", joined.c_str());
    Log::Info("ads: user %s, segment %s, reward %s, sdk %s", n.UserId().c_str(), n.SegmentId().c_str(),
              n.RewardDescriptionJson().c_str(), AdNetwork::NativeSdkVersion().c_str());
}

void Advertisements::OnRewardedVideoLoaded(bool precache) {
    Log::Info("ads: rewarded video loaded%s, predicted revenue %.4f", precache ? " (cached)" : "",
              AdNetwork::Of(world()).PredictedRevenue());
}

void Advertisements::OnRewardedVideoFailedToLoad() {
    Log::Info("ads: rewarded video failed to load");
}

void Advertisements::OnRewardedVideoFinished(double amount, std::string_view name) {
    // The network's own reward fields do not decide what is paid; the last request does.
    (void)amount;
    (void)name;
    // Tested before either reward, so a video that finishes in another scene arms nothing, pays
    // nothing and does not count as a gift.
    if (world().ActiveSceneIndex() != kMenuScene) return;
    if (IsDoublerAd) {
        // The receivers are looked up only now, because the menu or the progress object may have
        // been destroyed while the video ran.
        if (InGameProgress* p = progress.Get()) p->CoinDoubler = true;
        if (AdRewardReceiver* m = menuM.Get()) m->DoublerActivation();
        return;
    }
    PlayerMaker* maker = PlayerMaker::maker.Get();
    if (!maker) return;  // no wallet to pay into
    // The new balance is saved before the text and the coin burst. With 100 coins and two gifts
    // paid, this leaves 125 and a count of 3, and RequestGift then refuses until the count is
    // reset.
    maker->MyMoney += kGiftCoins;
    maker->SaveCoins();
    if (Text* t = coinText.Get()) t->SetText(std::to_string(maker->MyMoney));
    ++GiftAd_Num;
    if (AdRewardReceiver* m = menuM.Get()) m->PlayCoinPS();
}

}  // namespace dw
