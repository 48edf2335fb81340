// The menu's settings and statistics panels: the display and sound switches, the resolution, the
// player's records, the outbound links, the one-time rate reward, and the comfort and accessibility
// options.
#pragma once

#include <array>

#include "menu/SettingsOptions.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"

namespace dw {

class Canvas;
class GameObject;
class Image;
class InGameProgress;
class Light;
class Slider;
class Text;

// The switches' truth is the progress record; every change is stored at once. Operations are bound
// to the panels' buttons.
class Settings : public Behaviour {
public:
    static constexpr float kKnobOffset = 21.0f;  // knob x: +21 on, -21 off
    static constexpr int kRateReward = 80;       // coins, once per installation

    Ref<Canvas> menuCanvas;
    Ref<Canvas> settingCanvas;  // expected inactive at start
    Ref<Canvas> statCanvas;     // expected inactive at start
    Ref<Image> aaButton;        // switch knobs
    Ref<Image> musicButton;
    Ref<Image> shadowButton;
    Ref<Image> shakeButton;
    Ref<Light> menuLight;
    Ref<Text> maxKills;
    Ref<Text> max_Timed_Kills;
    Ref<Text> maxTime;
    Ref<Text> maxWaves;
    Ref<Text> totalKills;
    Ref<Text> totalWaves;
    Ref<Text> coinsCount;
    Ref<Text> resText;
    Color onColor{0.3f, 0.85f, 0.4f, 1};
    Color offColor{0.55f, 0.55f, 0.6f, 1};
    Ref<InGameProgress> progress;
    Ref<GameObject> rateButton;
    int resId = 1;

    // The comfort and accessibility options and their controls.
    SettingsOptions options;
    Ref<Image> fullScreenButton;
    Ref<Image> vsyncButton;
    Ref<Image> southpawButton;
    Ref<Image> colourSafeButton;
    Ref<Slider> musicVolumeSlider;  // 0..100
    Ref<Slider> soundVolumeSlider;  // 0..100
    Ref<Text> hudScaleText;
    Ref<Text> aimAssistText;
    std::array<Ref<Text>, kGameActionCount> keyTexts;
    std::array<Ref<Text>, kGameActionCount> padTexts;

    void OnFirstFrame() override;
    // Takes the next key or gamepad button while a rebinding waits for one.
    void OnFrame() override;

    void SettingToggle(bool On);
    void StatsToggle(bool On);
    void ChangeResolution(bool next);
    void SetResolution();
    void SetAA();
    void ShadowToggle();
    void ShakeToggle();
    void MusicToggle();
    void SetShadow();
    void SetShake();
    void UpdateStats();
    void UpdateSettingsUI();
    void SetButtonOn(Image* button_);
    void SetButtonOff(Image* button_);
    void OpenFaceBook();
    void OpenInstagram();
    void OpenTwitter();
    void OpenYoutube();
    void OpenPlayStore();

    // Options: each change is applied where the game can apply it and stored at once.
    void SetMusicVolume();  // from musicVolumeSlider
    void SetSoundVolume();  // from soundVolumeSlider; sets the master volume
    void FullScreenToggle();
    void VsyncToggle();
    void SouthpawToggle();
    void ColourSafeToggle();
    void ChangeHudScale(bool up);
    void ChangeAimAssist(bool up);
    // The next key pressed (or gamepad button) becomes the action's; Escape cancels a key capture.
    void StartKeyRebind(int action);
    void StartPadRebind(int action);
    void ResetBindings();
    // The action waiting for a key or button, or GameAction::Count.
    GameAction RebindingKey() const { return rebindKey_; }
    GameAction RebindingPad() const { return rebindPad_; }

private:
    void SetKnob(Image* knob, bool on);
    void ApplyOptions();
    void UpdateOptionsUI();
    GameAction rebindKey_ = GameAction::Count;
    GameAction rebindPad_ = GameAction::Count;
};

}  // namespace dw
