// The progress record carried across scenes: last match results, settings flags and the coin doubler.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// Found by the tag "Progress". The flags the match reads are here with their defaults; loading
// them from the stored preferences, the match results and the resolution list are filled in by
// the progress-record issue.
class InGameProgress : public Behaviour {
public:
    bool IsMusicOn = true;
    bool IsShadowOn = true;
    bool CoinDoubler = false;  // coins of the next match count double
};

}  // namespace dw
