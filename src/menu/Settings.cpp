// The settings and statistics panels: switches stored as they change, the resolution list, the
// records, the links, the rate reward and the comfort and accessibility options.
#include "menu/Settings.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "BuildSettings.h"
#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/OptionsApplier.h"
#include "menu/save/PrefKeys.h"
#include "menu/save/StoredSettings.h"
#include "menu/save/StoredStats.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/PlayerMaker.h"

namespace dw {

namespace {
// Connects the settings and statistics panels to two holders of state: the progress record for
// anti-aliasing, shadows, shake and music, and the options member for the comfort settings and
// bindings. A switch handler changes its holder, stores the value in Prefs and redraws or applies
// what depends on it. OnFirstFrame has to find the record and read the options before the handlers
// can work on them. Rebinding spans several frames: StartKeyRebind or StartPadRebind marks an
// action, and OnFrame gives it the next press.
constexpr int kResolutionCount = 3;

// Switches the canvas's whole game object, so everything on that object goes with it.
void SetActiveOf(const Ref<Canvas>& c, bool on) {
    if (Canvas* p = c.Get()) p->gameObject().SetActive(on);
}
void Show(const Ref<Text>& t, const std::string& s) {
    if (Text* p = t.Get()) p->SetText(s);
}
void Show(const Ref<Text>& t, int v) {
    Show(t, std::to_string(v));
}
}  // namespace

void Settings::OnFirstFrame() {
    if (GameObject* p = world().FindWithTag(tags::kProgress)) progress = p->GetComponent<InGameProgress>();
    UpdateStats();
    UpdateSettingsUI();
    // Both calls write the record's current values back to Prefs; SetShadow also brings the menu
    // light into line with them.
    SetShake();
    SetShadow();
    const PlayerMaker* maker = PlayerMaker::maker.Get();
    // The button goes away once the reward has been taken. Without a PlayerMaker it stays visible,
    // but a press then pays nothing.
    if (GameObject* r = rateButton.Get(); r && maker && !maker->showRateOption) r->SetActive(false);
    // Has to come before the three calls below: until then the member holds defaults, which
    // ApplyOptions would push over the player's bindings and SetResolution would use for full
    // screen.
    options = SettingsOptions::Read();
    ApplyOptions();
    UpdateOptionsUI();
    SetResolution();
}

void Settings::SettingToggle(bool On) {
    SetActiveOf(menuCanvas, !On);
    SetActiveOf(settingCanvas, On);
    // Count means that nothing is waiting. Without this reset, a key pressed after leaving the
    // panel would still be captured by OnFrame.
    if (!On) rebindKey_ = rebindPad_ = GameAction::Count;
}

void Settings::StatsToggle(bool On) {
    if (On) UpdateStats();  // records may have changed since the menu opened
    SetActiveOf(menuCanvas, !On);
    SetActiveOf(statCanvas, On);
}

void Settings::SetResolution() {
    resId = Prefs::GetInt(prefkeys::kResolutionId, 1);
    // A stored index outside the list (a damaged or hand-edited file) falls back to the default.
    if (resId < 0 || resId >= kResolutionCount) resId = 1;
    InGameProgress* p = progress.Get();
    // Without a record the index is loaded but the text and the window stay as they are.
    if (!p) return;
    // The record lists the resolutions on its own first frame; a menu woken in the same frame
    // before it asks for the list here.
    if (p->allres[2].x <= 0.0f) p->GetResolutions();
    const int w = static_cast<int>(p->allres[static_cast<size_t>(resId)].x);
    const int h = static_cast<int>(p->allres[static_cast<size_t>(resId)].y);
    Show(resText, std::to_string(w) + " X " + std::to_string(h));
    Application::SetResolution(w, h, options.fullScreen);
}

void Settings::ChangeResolution(bool next) {
    if (next) {
        // Wraps at both ends of the three entries: next from 2 gives 0, and previous from 0 gives
        // 2.
        resId = resId + 1 >= kResolutionCount ? 0 : resId + 1;
    } else {
        resId = resId - 1 < 0 ? kResolutionCount - 1 : resId - 1;
    }
    // Must be stored before the call below, because SetResolution reads the index from Prefs again
    // and would otherwise bring back the old one.
    Prefs::SetInt(prefkeys::kResolutionId, resId);
    SetResolution();
}

void Settings::SetAA() {
    InGameProgress* p = progress.Get();
    if (!p) return;
    // Flips the record first; the knob, the quality setting and the stored value are all derived
    // from the new state.
    p->IsAAOn = !p->IsAAOn;
    SetKnob(aaButton.Get(), p->IsAAOn);
    QualitySettings::antiAliasing = p->IsAAOn ? 2 : 0;
    Prefs::SetInt(prefkeys::kAntiAliasing, p->IsAAOn ? 1 : 0);
}

void Settings::ShadowToggle() {
    InGameProgress* p = progress.Get();
    if (!p) return;
    p->IsShadowOn = !p->IsShadowOn;
    SetKnob(shadowButton.Get(), p->IsShadowOn);
    SetShadow();
}

void Settings::ShakeToggle() {
    InGameProgress* p = progress.Get();
    if (!p) return;
    p->IsShakeOn = !p->IsShakeOn;
    SetKnob(shakeButton.Get(), p->IsShakeOn);
    SetShake();
}

// Changes only the record, the knob and the stored value; no audio source is touched here.
void Settings::MusicToggle() {
    InGameProgress* p = progress.Get();
    if (!p) return;
    p->IsMusicOn = !p->IsMusicOn;
    SetKnob(musicButton.Get(), p->IsMusicOn);
    Prefs::SetInt(prefkeys::kMusic, p->IsMusicOn ? 1 : 0);
}

// Shared by the first frame and ShadowToggle. The value is stored even when no menu light is set.
void Settings::SetShadow() {
    const InGameProgress* p = progress.Get();
    if (!p) return;
    if (Light* l = menuLight.Get()) l->shadows = p->IsShadowOn ? LightShadows::Hard : LightShadows::None;
    Prefs::SetInt(prefkeys::kShadows, p->IsShadowOn ? 1 : 0);
}

void Settings::SetShake() {
    const InGameProgress* p = progress.Get();
    if (!p) return;
    Prefs::SetInt(prefkeys::kShake, p->IsShakeOn ? 1 : 0);
}

void Settings::UpdateStats() {
    const StoredStats s = StoredStats::Read();
    Show(maxKills, s.highestKills);
    Show(maxWaves, s.highestWaves);
    Show(totalKills, s.totalKills);
    Show(totalWaves, s.totalWaves);
    Show(max_Timed_Kills, s.highestKillsT);
    Show(maxTime, StoredStats::FormatTime(s.maxTime));
}

// Draws the knobs from the record without flipping or storing anything, so it can be called at any
// time.
void Settings::UpdateSettingsUI() {
    const InGameProgress* p = progress.Get();
    if (!p) return;
    SetKnob(aaButton.Get(), p->IsAAOn);
    SetKnob(musicButton.Get(), p->IsMusicOn);
    SetKnob(shadowButton.Get(), p->IsShadowOn);
    SetKnob(shakeButton.Get(), p->IsShakeOn);
}

void Settings::SetButtonOn(Image* button_) {
    if (!button_) return;
    // A knob without a RectTransform keeps its place but still takes the colour.
    if (auto* rt = button_->gameObject().GetComponent<RectTransform>())
        rt->anchoredPosition = {kKnobOffset, 0};
    button_->color = onColor;
}

void Settings::SetButtonOff(Image* button_) {
    if (!button_) return;
    if (auto* rt = button_->gameObject().GetComponent<RectTransform>())
        rt->anchoredPosition = {-kKnobOffset, 0};
    button_->color = offColor;
}

void Settings::SetKnob(Image* knob, bool on) {
    if (on) {
        SetButtonOn(knob);
    } else {
        SetButtonOff(knob);
    }
}

void Settings::OpenFaceBook() {
    Application::OpenURL(build::kFacebookUrl);
}
void Settings::OpenInstagram() {
    Application::OpenURL(build::kInstagramUrl);
}
void Settings::OpenTwitter() {
    Application::OpenURL(build::kTwitterUrl);
}
void Settings::OpenYoutube() {
    Application::OpenURL(build::kYoutubeUrl);
}

void Settings::OpenPlayStore() {
    // The page opens on each press, even after the reward has been paid.
    Application::OpenURL(build::kStorePageUrl);
    PlayerMaker* maker = PlayerMaker::maker.Get();
    // Once per installation: a second press in the same frame (or a stale button) pays nothing.
    if (!maker || !maker->showRateOption) return;
    // Cleared before the coins are added, so another call fails the test above. With 120 coins the
    // player ends up with 200.
    maker->showRateOption = false;
    maker->MyMoney += kRateReward;
    Show(coinsCount, maker->MyMoney);
    maker->SaveCoins();
    maker->SaveExtra();
    if (GameObject* r = rateButton.Get()) r->SetActive(false);
}

// ---- comfort and accessibility options ---------------------------------------------------------

void Settings::ApplyOptions() {
    OptionsApplier::Apply(world(), options);
}

// Redraws all option controls from the options member, which stays the source; handlers change it
// first and then call this.
void Settings::UpdateOptionsUI() {
    SetKnob(fullScreenButton.Get(), options.fullScreen);
    SetKnob(vsyncButton.Get(), options.vsync);
    SetKnob(southpawButton.Get(), options.southpaw);
    SetKnob(colourSafeButton.Get(), options.colourSafe);
    if (Slider* s = musicVolumeSlider.Get()) s->SetValue(static_cast<float>(options.musicVolume));
    if (Slider* s = soundVolumeSlider.Get()) s->SetValue(static_cast<float>(options.soundVolume));
    Show(hudScaleText, std::to_string(options.hudScale) + "%");
    Show(aimAssistText,
         options.aimAssist == 0 ? std::string("Off") : std::to_string(options.aimAssist) + " deg");
    for (int i = 0; i < kGameActionCount; ++i) {
        const GameAction a = static_cast<GameAction>(i);
        // A waiting action shows the prompt instead of its binding, so the marker has to be
        // cleared before the redraw for the new name to appear.
        Show(keyTexts[i], rebindKey_ == a ? "press a key" : SettingsOptions::KeyName(options.KeyFor(a)));
        Show(padTexts[i], rebindPad_ == a ? "press a button" : SettingsOptions::PadName(options.PadFor(a)));
    }
}

void Settings::SetMusicVolume() {
    const Slider* s = musicVolumeSlider.Get();
    if (!s) return;
    // Adding 0.5 before the cast rounds to the nearest whole percent: 49.6 becomes 50 and 49.4
    // becomes 49.
    const int v = std::clamp(static_cast<int>(s->GetValue() + 0.5f), 0, SettingsOptions::kVolumeMax);
    // Nothing is stored when the rounded value is already held, for example after UpdateOptionsUI
    // has put that same value into the slider.
    if (v == options.musicVolume) return;
    options.musicVolume = v;
    // Stored but not applied here: MusicVolume reads the setting on a scene's first frame.
    Prefs::SetInt(optionkeys::kMusicVolume, v);
}

void Settings::SetSoundVolume() {
    const Slider* s = soundVolumeSlider.Get();
    if (!s) return;
    const int v = std::clamp(static_cast<int>(s->GetValue() + 0.5f), 0, SettingsOptions::kVolumeMax);
    if (v == options.soundVolume) return;
    options.soundVolume = v;
    // Unlike the music volume, this takes effect immediately, through the listener's master
    // volume.
    ApplyOptions();
    Prefs::SetInt(optionkeys::kSoundVolume, v);
}

void Settings::FullScreenToggle() {
    options.fullScreen = !options.fullScreen;
    Prefs::SetInt(optionkeys::kFullScreen, options.fullScreen ? 1 : 0);
    UpdateOptionsUI();
    // Full screen isn't part of OptionsApplier; it reaches the application as an argument of
    // SetResolution, together with the current size.
    SetResolution();
}

void Settings::VsyncToggle() {
    options.vsync = !options.vsync;
    Prefs::SetInt(optionkeys::kVsync, options.vsync ? 1 : 0);
    ApplyOptions();
    UpdateOptionsUI();
}

void Settings::SouthpawToggle() {
    options.southpaw = !options.southpaw;
    Prefs::SetInt(optionkeys::kSouthpaw, options.southpaw ? 1 : 0);
    ApplyOptions();
    UpdateOptionsUI();
}

void Settings::ColourSafeToggle() {
    options.colourSafe = !options.colourSafe;
    Prefs::SetInt(optionkeys::kColourSafe, options.colourSafe ? 1 : 0);
    // There is no ApplyOptions call because OptionsApplier doesn't use this option; it is only
    // stored and shown.
    UpdateOptionsUI();
}

void Settings::ChangeHudScale(bool up) {
    const int step = up ? SettingsOptions::kHudScaleStep : -SettingsOptions::kHudScaleStep;
    // At either end the clamp keeps the value, so a further press just stores the same number
    // again.
    const int v =
        std::clamp(options.hudScale + step, SettingsOptions::kHudScaleMin, SettingsOptions::kHudScaleMax);
    options.hudScale = v;
    Prefs::SetInt(optionkeys::kHudScale, v);
    UpdateOptionsUI();
}

void Settings::ChangeAimAssist(bool up) {
    const int step = up ? SettingsOptions::kAimAssistStep : -SettingsOptions::kAimAssistStep;
    options.aimAssist = std::clamp(options.aimAssist + step, 0, SettingsOptions::kAimAssistMax);
    Prefs::SetInt(optionkeys::kAimAssist, options.aimAssist);
    UpdateOptionsUI();
}

void Settings::StartKeyRebind(int action) {
    // The index arrives as a plain int, so it is checked before the cast; it later selects an
    // element of the binding arrays.
    if (action < 0 || action >= kGameActionCount) return;
    rebindKey_ = static_cast<GameAction>(action);
    // Only one capture waits at a time: starting one for a key drops one for the pad, and the
    // reverse holds in StartPadRebind.
    rebindPad_ = GameAction::Count;
    UpdateOptionsUI();
}

void Settings::StartPadRebind(int action) {
    if (action < 0 || action >= kGameActionCount) return;
    rebindPad_ = static_cast<GameAction>(action);
    rebindKey_ = GameAction::Count;
    UpdateOptionsUI();
}

void Settings::ResetBindings() {
    options.ResetBindings();
    rebindKey_ = rebindPad_ = GameAction::Count;
    // Write stores the whole options object, not just the bindings reset above.
    options.Write();
    ApplyOptions();
    UpdateOptionsUI();
}

void Settings::OnFrame() {
    if (rebindKey_ != GameAction::Count) {
        // Tested before the key scan, so Escape always cancels and can't be bound from this panel.
        if (Input::GetKeyDown(KeyCode::Escape)) {
            rebindKey_ = GameAction::Count;
            UpdateOptionsUI();
            return;
        }
        // Starts at 1 to pass over the entry that stands for no key. If two keys go down in the
        // same frame, the lower code wins.
        for (int k = 1; k < kKeyCount; ++k) {
            const KeyCode key = static_cast<KeyCode>(k);
            if (!Input::GetKeyDown(key)) continue;
            // If another action already holds this key, it receives the key that this action gives
            // up.
            options.BindKey(rebindKey_, key);
            rebindKey_ = GameAction::Count;
            options.Write();
            ApplyOptions();
            UpdateOptionsUI();
            return;
        }
    }
    if (rebindPad_ != GameAction::Count) {
        const InputSystem* in = Input::System();
        // The capture keeps waiting while there is no input system.
        if (!in) return;
        // Starts at 0, since the first gamepad button is a real one. Escape doesn't end a pad
        // capture; closing the panel, resetting the bindings or starting a key capture does.
        for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
            const GamepadButton button = static_cast<GamepadButton>(b);
            if (!in->GetGamepadButtonDown(button)) continue;
            options.BindPad(rebindPad_, button);
            rebindPad_ = GameAction::Count;
            options.Write();
            ApplyOptions();
            UpdateOptionsUI();
            return;
        }
    }
}

}  // namespace dw
