// The game's one layer over the ad network: rewarded gift and coin-doubler videos from the menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menu/ads/AdRewardReceiver.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class InGameProgress;
class Text;

// Lives for the whole launch on a root object that survives scene loads; reached through
// GlobalAds. A finished video pays only while the menu (scene 2) is loaded, according to the last
// request: a gift of kGiftCoins, or the coin doubler for the next match.
class Advertisements : public Behaviour {
public:
    static constexpr int kMenuScene = 2;
    static constexpr int kGiftCoins = 25;
    static constexpr int kGiftsPerMatch = 3;  // the menu refuses a gift once GiftAd_Num exceeds 2

    static Ref<Advertisements> GlobalAds;  // the single instance, set on creation

    std::string appKey;   // the build's application key, set on the first frame
    bool testAds = true;  // run the network in test mode
    Ref<InGameProgress> progress;
    int GiftAd_Num = 0;           // gift videos paid since the last match started (the match resets it)
    Ref<Text> coinText;           // balance to refresh after a gift
    Ref<AdRewardReceiver> menuM;  // the menu to tell when a video finishes
    bool IsDoublerAd = false;     // the next finished video arms the doubler instead of a gift

    void OnCreate() override;
    void OnFirstFrame() override;

    // The menu's two buttons. A gift is refused once GiftAd_Num exceeds 2 (three paid since the
    // match started); the doubler while it is armed. Otherwise the request becomes the one the next
    // finished video pays for. True when a video was requested.
    bool RequestGift(Text* c, AdRewardReceiver* m);
    bool RequestDoubler(AdRewardReceiver* m);
    bool IsDoublerArmed() const;

    // Show-or-cache, then remember where to pay.
    void ShowGiftAd(Text* c, AdRewardReceiver* m);
    void ShowDoublerAd(AdRewardReceiver* m);
    void ShowRewardedVideo();
    void ShowAvailableRewardedVideo();
    void HideRewardedVideo();

    void SetAdNetworkCallbacks();
    void OnInitializationFinished(const std::vector<std::string>& errors);
    void OnRewardedVideoLoaded(bool precache);
    void OnRewardedVideoFailedToLoad();
    void OnRewardedVideoFinished(double amount, std::string_view name);
    void OnRewardedVideoShown() {}
    void OnRewardedVideoShowFailed() {}
    void OnRewardedVideoClosed(bool finished) { (void)finished; }
    void OnRewardedVideoClicked() {}
    void OnRewardedVideoExpired() {}
    void OnAdRevenueReceived(double revenue) { (void)revenue; }

private:
    void ShowOrCache();
    bool subscribed_ = false;
};

}  // namespace dw
