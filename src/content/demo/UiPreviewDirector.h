// Drives the UI preview: counts kills from a button, runs the match timer, drains and refills health.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace dw {

class UiPreviewDirector : public Behaviour {
public:
    Ref<Text> killText, timerText, healthText, waveText;
    Ref<Slider> healthSlider, speedSlider;
    Ref<Image> reloadRing;
    Ref<Joystick> moveStick, fireStick;
    int kills = 0;
    int wave = 1;
    float health = 100.0f;

    // Bound to the preview's buttons.
    void KillCounter();
    void NextWave();
    void ReloadWeapon();

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ShowKills();
    int shownSecond_ = -1;
    float reloadTimer_ = 0.0f;
};

}  // namespace dw
