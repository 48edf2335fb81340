// The rewarded-video counters: how many gift videos were watched since the match started.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

// Holds the counter the match resets at its start. No video is shown and no reward is granted.
class Advertisements : public Behaviour {
public:
    static Ref<Advertisements> GlobalAds;  // the single instance, set on creation

    int GiftAd_Num = 0;  // gift videos watched since the last match start

    void OnCreate() override;
};

}  // namespace dw
