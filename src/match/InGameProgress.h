// The progress record carried across scenes: last match results, settings flags and the coin doubler.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// Found by the tag "Progress". Holds the flags the match reads, with their defaults; they are not
// loaded from the stored preferences.
class InGameProgress : public Behaviour {
public:
    int gameScene = 0;  // build index of the map being played; the replay loads it again
    bool IsMusicOn = true;
    bool IsShadowOn = true;
    bool CoinDoubler = false;  // coins of the next match count double
};

}  // namespace dw
