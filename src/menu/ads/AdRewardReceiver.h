// The menu side of a paid rewarded video: what the ad layer calls when a doubler or a gift video
// has finished. The main menu implements it.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class AdRewardReceiver : public Behaviour {
public:
    // A doubler video finished: show the check mark and the confirmation panel.
    virtual void DoublerActivation() = 0;
    // A gift video finished: the coin burst and its sound, shortly after.
    virtual void PlayCoinPS() = 0;
};

}  // namespace dw
