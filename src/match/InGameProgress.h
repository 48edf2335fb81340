// The progress record carried across scenes: last match results, settings flags, the coin doubler
// and the screen resolutions the settings offer.
#pragma once

#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

// Found by the tag "Progress". One per launch: it moves itself to the persistent set on creation,
// so it survives every scene load. Not saved itself; the four flags come from stored preferences.
class InGameProgress : public Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;

    // The last match, written by the hero at its death (gameScene and wasEndless on its first frame).
    int coinsCollected = 0;  // coin value picked up
    int zomsKilled = 0;
    int wavesSurvived = 0;  // wave number reached (1 in endless mode)
    int gameScene = 0;      // build index of the map played; the results screen's replay loads it
    int endlessTime = 0;    // scaled seconds since the map scene loaded, truncated
    bool IsMusicOn = true;
    bool IsShadowOn = true;
    bool IsShakeOn = true;  // camera shake on firing
    bool IsAAOn = false;
    bool wasEndless = false;       // the map played is in endless mode
    bool CoinDoubler = false;      // coins of the next match count double
    std::string survTime;          // survival timer text of the last match, "mm:ss"; empty: none
    std::array<Vec2, 3> allres{};  // offered resolutions (width, height): half, three quarters, full

    void OnCreate() override;
    void OnFirstFrame() override;

    // Each flag is on exactly when its stored value is 1.
    void UpdateSettingsMenu();
    // Fills allres from the display's resolution (the screen size where there is no display).
    void GetResolutions();
};

}  // namespace dw
