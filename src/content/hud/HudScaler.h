// Scales the match HUD by the player's HUD scale, never so far that its corners meet.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// On the HUD's canvas. The HUD is laid out to fit 720 reference units of width, so the scale is
// held to the screen's width-to-height ratio: on a square screen it stays at 1.
class HudScaler : public Behaviour {
public:
    int percent = 100;  // the stored HUD scale, 75..150

    // The scale the HUD is drawn at for this setting and screen size.
    static float EffectiveScale(int percent, int screenWidth, int screenHeight);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Apply();
};

}  // namespace dw
