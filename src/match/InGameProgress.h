// The progress record carried across scenes: last match results, settings flags and the coin doubler.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace dw {

// Found by the tag "Progress". The hero writes the match results at its death and the map facts on
// its first frame; the flags are the defaults of a first launch.
class InGameProgress : public Behaviour {
public:
    int coinsCollected = 0;  // coin value picked up in the last match
    int zomsKilled = 0;      // kills of the last match
    int wavesSurvived = 0;   // wave reached in the last match
    int gameScene = 0;       // build index of the map being played
    int endlessTime = 0;     // scaled seconds the last match lasted, truncated
    bool IsMusicOn = true;
    bool IsShadowOn = true;
    bool IsShakeOn = true;  // camera shake on firing, handed to the weapon
    bool IsAAOn = false;
    bool wasEndless = false;   // the map being played is in endless mode
    bool CoinDoubler = false;  // coins of the next match count double
    std::string survTime;      // survival timer text of the last match; empty after a wave match
};

}  // namespace dw
