// The rewarded-video layer: gift and coin-doubler videos and their counters.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

// The counter the match resets is here; the ad network, the videos and their rewards are filled
// in by the rewarded-ads issue.
class Advertisements : public Behaviour {
public:
    static Ref<Advertisements> GlobalAds;  // the single instance, set on creation

    int GiftAd_Num = 0;  // gift videos watched since the last match start

    void OnCreate() override;
};

}  // namespace dw
