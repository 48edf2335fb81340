// The comfort and accessibility options: defaults, ranges, bindings that never share a key, their
// keys beside the records and switches, and what the settings panel applies of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/MusicVolume.h"
#include "menu/Settings.h"
#include "menu/SettingsOptions.h"
#include "menu/save/PrefKeys.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Checks the options at two levels. SettingsOptions is tested as a plain value that Read fills
// from the stored preferences and Write puts back, together with its limits, key swaps and bar
// colours. OptionsPanel then wires a Settings object to a few controls, and the tests that use it
// call its methods and look at the text, the stored key and the engine state. Read and Write take
// no world as an argument, so a TestWorld has to exist first. Screen, master volume, vsync handler
// and IgnoreStored are static and have to be put back.
TEST(SettingsOptions, AFirstLaunchHasFullVolumeFullScreenNoAimAssistAndTheUsualKeys) {
    TestWorld tw;
    const SettingsOptions o = SettingsOptions::Read();
    EXPECT_EQ(o.musicVolume, 80);
    EXPECT_EQ(o.soundVolume, 100);
    EXPECT_TRUE(o.fullScreen);
    EXPECT_TRUE(o.vsync);
    EXPECT_FALSE(o.southpaw);
    EXPECT_EQ(o.hudScale, 100);
    EXPECT_EQ(o.aimAssist, 0);
    EXPECT_FALSE(o.colourSafe);
    EXPECT_EQ(o.KeyFor(GameAction::MoveUp), KeyCode::W);
    EXPECT_EQ(o.KeyFor(GameAction::Pause), KeyCode::Escape);
    EXPECT_EQ(o.PadFor(GameAction::Pause), GamepadButton::Start);
}

// The rows pair a limit with the value one past it, such as 20 kept and 21 read as 20 for the aim
// assist. The member pointer names the field to compare, so one loop serves four options. HUD
// sizes also snap to steps of 25: 112 is 12 above 100 and 13 below 125, so it goes down, while 113
// goes up.
TEST(SettingsOptions, StoredValuesOutsideTheirRangesAreBroughtBackIntoThem) {
    struct Case {
        const char* key;
        int stored;
        int SettingsOptions::*field;
        int read;
    };
    const Case cases[] = {
        {optionkeys::kAimAssist, 0, &SettingsOptions::aimAssist, 0},
        {optionkeys::kAimAssist, -1, &SettingsOptions::aimAssist, 0},
        {optionkeys::kAimAssist, 20, &SettingsOptions::aimAssist, 20},
        {optionkeys::kAimAssist, 21, &SettingsOptions::aimAssist, 20},
        {optionkeys::kSoundVolume, 100, &SettingsOptions::soundVolume, 100},
        {optionkeys::kSoundVolume, 101, &SettingsOptions::soundVolume, 100},
        {optionkeys::kMusicVolume, 0, &SettingsOptions::musicVolume, 0},
        {optionkeys::kMusicVolume, -1, &SettingsOptions::musicVolume, 0},
        {optionkeys::kHudScale, 75, &SettingsOptions::hudScale, 75},
        {optionkeys::kHudScale, 74, &SettingsOptions::hudScale, 75},
        {optionkeys::kHudScale, 150, &SettingsOptions::hudScale, 150},
        {optionkeys::kHudScale, 151, &SettingsOptions::hudScale, 150},
        {optionkeys::kHudScale, 112, &SettingsOptions::hudScale, 100},  // to the nearest step
        {optionkeys::kHudScale, 113, &SettingsOptions::hudScale, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
        TestWorld tw;
        tw->prefs().SetInt(c.key, c.stored);
        EXPECT_EQ(SettingsOptions::Read().*c.field, c.read);
    }
}

// The swap keeps two actions from sharing a key. Reload starts on R and MoveUp on W, so giving W
// to Reload hands R to MoveUp. Moving Reload on to F does not undo that: MoveUp stays on R. Pad
// buttons swap by the same rule, separately from the keys.
TEST(SettingsOptions, BindingATakenKeySwapsItWithTheActionThatHadIt) {
    SettingsOptions o;
    ASSERT_TRUE(o.BindKey(GameAction::Reload, KeyCode::W));
    EXPECT_EQ(o.KeyFor(GameAction::Reload), KeyCode::W);
    EXPECT_EQ(o.KeyFor(GameAction::MoveUp), KeyCode::R);
    ASSERT_TRUE(o.BindKey(GameAction::Reload, KeyCode::F));
    EXPECT_EQ(o.KeyFor(GameAction::Reload), KeyCode::F);
    EXPECT_EQ(o.KeyFor(GameAction::MoveUp), KeyCode::R) << "a free key takes nothing from anyone";
    ASSERT_TRUE(o.BindPad(GameAction::Pause, GamepadButton::West));
    EXPECT_EQ(o.PadFor(GameAction::Reload), GamepadButton::Start);

    EXPECT_FALSE(o.BindKey(GameAction::Reload, KeyCode::None));
    EXPECT_FALSE(o.BindKey(GameAction::Reload, KeyCode::Count));
    EXPECT_FALSE(o.BindPad(GameAction::Reload, GamepadButton::Count));
    EXPECT_EQ(o.KeyFor(GameAction::Reload), KeyCode::F) << "a refused key changes nothing";
}

// Write stores a valid set first and one key is then overwritten, so a case has a single changed
// entry. S collides with the key another action already has, and kKeyCount is one past the end,
// while kKeyCount - 1 is the highest value still accepted.
TEST(SettingsOptions, BindingsRoundTripAndDamagedOnesFallBackToTheDefaults) {
    struct Case {
        const char* name;
        int storedUp;  // the key stored for MoveUp; the others as written
        bool defaults;
    };
    const Case cases[] = {{"as written", static_cast<int>(KeyCode::Q), false},
                          {"two actions on one key", static_cast<int>(KeyCode::S), true},
                          {"no key", 0, true},
                          {"past the last key", kKeyCount, true},
                          {"the last key", kKeyCount - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        SettingsOptions o;
        o.Write();
        tw->prefs().SetInt(std::string(optionkeys::kKeyPrefix) + "MoveUp", c.storedUp);
        const SettingsOptions r = SettingsOptions::Read();
        if (c.defaults) {
            EXPECT_EQ(r.keys, SettingsOptions::DefaultKeys());
        } else {
            EXPECT_EQ(static_cast<int>(r.KeyFor(GameAction::MoveUp)), c.storedUp);
        }
    }
}

// The game's keys get the marker 7 first. If an option shared its preference name with one of
// them, Write would replace the 7 and the loop after it would print that key.
TEST(SettingsOptions, TheOptionsKeysLeaveTheRecordsAndSwitchesAlone) {
    TestWorld tw;
    const char* const gameKeys[] = {
        prefkeys::kHighestKills, prefkeys::kHighestKillsT, prefkeys::kHighestWaves, prefkeys::kMaxTime,
        prefkeys::kTotalKills,   prefkeys::kTotalWaves,    prefkeys::kResolutionId, prefkeys::kAntiAliasing,
        prefkeys::kShadows,      prefkeys::kShake,         prefkeys::kMusic};
    for (const char* k : gameKeys) tw->prefs().SetInt(k, 7);
    SettingsOptions o;
    o.aimAssist = 15;
    o.southpaw = true;
    o.BindKey(GameAction::Pause, KeyCode::P);
    o.Write();
    for (const char* k : gameKeys) EXPECT_EQ(tw->prefs().GetInt(k), 7) << k;
    const SettingsOptions r = SettingsOptions::Read();
    EXPECT_EQ(r.aimAssist, 15);
    EXPECT_TRUE(r.southpaw);
    EXPECT_EQ(r.KeyFor(GameAction::Pause), KeyCode::P);
}

TEST(SettingsOptions, TheColourSafeBarsDifferFromTheUsualOnesAndFromEachOther) {
    const Color usualHealth = SettingsOptions::HealthBarColor(false),
                safeHealth = SettingsOptions::HealthBarColor(true);
    EXPECT_FALSE(usualHealth == safeHealth);
    // Each enemy-bar step and each power-up bar changes with the palette, and the safe steps are
    // told apart by brightness and blue, which red-green colour blindness keeps.
    for (float fill : {1.0f, 0.5f, 0.2f})
        EXPECT_FALSE(SettingsOptions::EnemyBarColor(false, fill) ==
                     SettingsOptions::EnemyBarColor(true, fill))
            << fill;
    for (int bar = 0; bar < 3; ++bar)
        EXPECT_FALSE(SettingsOptions::PowerBarColor(false, bar) == SettingsOptions::PowerBarColor(true, bar))
            << bar;
    // Fills of 1.0, 0.5 and 0.2 fall into the high, middle and low step. Each pair must differ by
    // more than 0.5 somewhere: high and middle in blue, middle and low in red plus green, low and
    // high in red.
    const Color high = SettingsOptions::EnemyBarColor(true, 1.0f),
                mid = SettingsOptions::EnemyBarColor(true, 0.5f),
                low = SettingsOptions::EnemyBarColor(true, 0.2f);
    EXPECT_GT(high.b - mid.b, 0.5f);
    EXPECT_GT(mid.r + mid.g - (low.r + low.g), 0.5f);
    EXPECT_GT(low.r - high.r, 0.5f);
}

// A border value belongs to the step below it: 0.67 has the colour of a full bar, 0.66 already the
// middle one, 0.36 is still middle and 0.35 is low. Both palettes use the same numbers, so
// changing the palette does not change when a bar changes colour.
TEST(SettingsOptions, EnemyBarStepsKeepTheirBordersInBothPalettes) {
    for (bool safe : {false, true}) {
        SCOPED_TRACE(safe ? "colour-safe" : "usual");
        EXPECT_TRUE(SettingsOptions::EnemyBarColor(safe, 0.67f) ==
                    SettingsOptions::EnemyBarColor(safe, 1.0f));
        EXPECT_FALSE(SettingsOptions::EnemyBarColor(safe, 0.66f) ==
                     SettingsOptions::EnemyBarColor(safe, 0.67f));
        EXPECT_TRUE(SettingsOptions::EnemyBarColor(safe, 0.36f) ==
                    SettingsOptions::EnemyBarColor(safe, 0.66f));
        EXPECT_FALSE(SettingsOptions::EnemyBarColor(safe, 0.35f) ==
                     SettingsOptions::EnemyBarColor(safe, 0.36f));
    }
}

// IgnoreStored is a static switch, so it goes back to false right after the one read that needs
// it; otherwise the later read and the tests after this one would get defaults too. That later
// read shows that the stored options were skipped and not overwritten.
TEST(SettingsOptions, ABotRunReadsTheDefaultsAndLeavesTheStoredOptionsAlone) {
    TestWorld tw;
    SettingsOptions stored;
    stored.southpaw = true;
    stored.aimAssist = 15;
    stored.BindKey(GameAction::MoveUp, KeyCode::I);
    stored.Write();
    SettingsOptions::IgnoreStored(true);
    const SettingsOptions bot = SettingsOptions::Read();
    SettingsOptions::IgnoreStored(false);
    EXPECT_FALSE(bot.southpaw);
    EXPECT_EQ(bot.aimAssist, 0);
    EXPECT_EQ(bot.KeyFor(GameAction::MoveUp), KeyCode::W);
    const SettingsOptions player = SettingsOptions::Read();
    EXPECT_TRUE(player.southpaw);
    EXPECT_EQ(player.aimAssist, 15);
    EXPECT_EQ(player.KeyFor(GameAction::MoveUp), KeyCode::I);
}

// The panel's side: what a change does and that it is stored at once.
class OptionsPanel {
public:
    // Declared before input, whose initialiser already uses tw; members are built in the order of
    // their declaration.
    TestWorld tw;
    InputSystem* input = tw->AddSystem(std::make_unique<InputSystem>());
    Settings* s = nullptr;
    Slider* sound = nullptr;
    Text* hud = nullptr;
    Text* aim = nullptr;
    Text* reloadKey = nullptr;

    // The controls are wired before the single Frame at the end, because Settings fills its texts
    // by then: tests read "100%", "Off" and "R" without calling anything first. Only Reload gets a
    // key text here.
    OptionsPanel() {
        Application::SetScreen(1920, 1080, false);
        AudioListener::volume = 1.0f;
        GameObject* p = tw.Make("Progress");
        p->tag = tags::kProgress;
        p->AddComponent<InGameProgress>();
        s = tw.MakeWith<Settings>("Settings");
        sound = tw.MakeWith<Slider>("Sound");
        sound->maxValue = 100;
        s->soundVolumeSlider = sound;
        s->hudScaleText = hud = tw.MakeWith<Text>("Hud");
        s->aimAssistText = aim = tw.MakeWith<Text>("Aim");
        s->keyTexts[static_cast<size_t>(GameAction::Reload)] = reloadKey = tw.MakeWith<Text>("ReloadKey");
        tw.Frame();
    }
    // Screen and volume are static and outlive the panel; the destructor restores them even when a
    // test returns early.
    ~OptionsPanel() {
        Application::SetScreen(1280, 720, false);
        AudioListener::volume = 1.0f;
    }
    // Press and release get a frame each, so the press is seen as a new one and the key is up
    // again when the next step of a test begins.
    void Key(KeyCode k) {
        input->PushKey(k, true);
        tw.Frame();
        input->PushKey(k, false);
        tw.Frame();
    }
};

TEST(SettingsOptions, TheSoundSliderSetsTheMasterVolumeAndStoresIt) {
    OptionsPanel p;
    p.sound->SetValue(40);
    p.s->SetSoundVolume();
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.4f);
    EXPECT_EQ(p.tw->prefs().GetInt(optionkeys::kSoundVolume), 40);
    p.sound->SetValue(0);
    p.s->SetSoundVolume();
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
}

TEST(SettingsOptions, AStoredSoundVolumeIsHeardFromTheMenusFirstFrame) {
    TestWorld tw;
    // Stored before Settings exists, so its first frame has to bring the value to the listener by
    // itself: 25 / 100 = 0.25. No OptionsPanel restores the volume here, so the test does it at
    // its end.
    tw->prefs().SetInt(optionkeys::kSoundVolume, 25);
    tw.MakeWith<Settings>("Settings");
    tw.Frame();
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.25f);
    AudioListener::volume = 1.0f;
}

// Both options stop at their ends and do not wrap. The HUD goes 100, 125, 150 and stays; four
// presses down then give 125, 100, 75 and 75 again. Aim assist is at 20 after four presses, and 0
// is shown as "Off".
TEST(SettingsOptions, HudScaleAndAimAssistStepWithinTheirRanges) {
    OptionsPanel p;
    EXPECT_EQ(p.hud->text, "100%");
    EXPECT_EQ(p.aim->text, "Off");
    p.s->ChangeHudScale(true);
    p.s->ChangeHudScale(true);
    EXPECT_EQ(p.hud->text, "150%");
    p.s->ChangeHudScale(true);
    EXPECT_EQ(p.hud->text, "150%") << "the top stays";
    for (int i = 0; i < 4; ++i) p.s->ChangeHudScale(false);
    EXPECT_EQ(p.hud->text, "75%") << "the bottom stays";
    EXPECT_EQ(p.tw->prefs().GetInt(optionkeys::kHudScale), 75);

    for (int i = 0; i < 4; ++i) p.s->ChangeAimAssist(true);
    EXPECT_EQ(p.aim->text, "20 deg");
    p.s->ChangeAimAssist(true);
    EXPECT_EQ(p.aim->text, "20 deg");
    EXPECT_EQ(p.tw->prefs().GetInt(optionkeys::kAimAssist), 20);
    for (int i = 0; i < 5; ++i) p.s->ChangeAimAssist(false);
    EXPECT_EQ(p.aim->text, "Off");
    EXPECT_EQ(p.tw->prefs().GetInt(optionkeys::kAimAssist), 0);
}

// StartKeyRebind only marks the action as waiting, and the next key to go down ends the wait. F is
// taken and stored, so G finds nothing waiting. Escape ends the wait without a change, which means
// that it cannot be given to Reload this way.
TEST(SettingsOptions, AKeyPressedWhileRebindingBecomesTheActionsAndEscapeCancels) {
    OptionsPanel p;
    EXPECT_EQ(p.reloadKey->text, "R");
    p.s->StartKeyRebind(static_cast<int>(GameAction::Reload));
    EXPECT_EQ(p.reloadKey->text, "press a key");
    p.Key(KeyCode::F);
    EXPECT_EQ(p.reloadKey->text, "F");
    EXPECT_EQ(p.tw->prefs().GetInt(std::string(optionkeys::kKeyPrefix) + "Reload"),
              static_cast<int>(KeyCode::F));
    p.Key(KeyCode::G);
    EXPECT_EQ(p.reloadKey->text, "F") << "only the first key after the request counts";

    p.s->StartKeyRebind(static_cast<int>(GameAction::Reload));
    p.Key(KeyCode::Escape);
    EXPECT_EQ(p.reloadKey->text, "F");
    EXPECT_EQ(p.s->RebindingKey(), GameAction::Count);

    // Count as the answer of RebindingKey means that no action is waiting. This index is one past
    // the last action, so it must not start a wait, or the next key would be bound to an action
    // that does not exist.
    p.s->StartKeyRebind(kGameActionCount);  // no such action
    EXPECT_EQ(p.s->RebindingKey(), GameAction::Count);
}

TEST(SettingsOptions, AGamepadButtonPressedWhileRebindingBecomesTheActions) {
    OptionsPanel p;
    p.s->StartPadRebind(static_cast<int>(GameAction::Reload));
    p.input->PushGamepadButton(GamepadButton::North, true);
    p.tw.Frame();
    EXPECT_EQ(p.s->options.PadFor(GameAction::Reload), GamepadButton::North);
    EXPECT_EQ(SettingsOptions::Read().PadFor(GameAction::Reload), GamepadButton::North);
}

// The screen is full here although the constructor asked for a window, because the first frame
// applied the default option. The default resolution is three quarters of the width, 1920 * 3 / 4
// = 1440, and the window gets that size too.
TEST(SettingsOptions, WindowedModeAppliesTheChosenResolutionInAWindow) {
    OptionsPanel p;
    EXPECT_TRUE(Application::IsFullScreen());
    p.s->FullScreenToggle();
    EXPECT_FALSE(Application::IsFullScreen());
    EXPECT_EQ(Application::ScreenWidth(), 1440);
    EXPECT_EQ(p.tw->prefs().GetInt(optionkeys::kFullScreen), 0);
    p.s->FullScreenToggle();
    EXPECT_TRUE(Application::IsFullScreen());
}

TEST(SettingsOptions, TheVsyncSwitchReachesTheWindowAtOnce) {
    OptionsPanel p;
    std::vector<bool> asked;
    // Installed after the panel's first frame, so only the two toggles are recorded: vsync is on
    // by default, hence false and then true. The handler refers to the local asked and is removed
    // before that goes out of scope.
    Application::SetVsyncHandler([&asked](bool on) { asked.push_back(on); });
    p.s->VsyncToggle();
    p.s->VsyncToggle();
    Application::SetVsyncHandler(nullptr);
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::VsyncRequested());
}

TEST(SettingsOptions, SwappingTheSticksAndRebindingAKeyActAtOnce) {
    OptionsPanel p;
    p.s->SouthpawToggle();
    p.input->PushGamepadAxis(GamepadAxis::RightX, -1.0f);
    p.tw.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f) << "the right pad stick moves";
    // The stick returns to zero so that the next -1 can only come from the key.
    p.input->PushGamepadAxis(GamepadAxis::RightX, 0.0f);

    p.s->StartKeyRebind(static_cast<int>(GameAction::MoveLeft));
    p.Key(KeyCode::J);
    p.input->PushKey(KeyCode::J, true);
    p.tw.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f) << "the new key moves";
    p.input->PushKey(KeyCode::J, false);
    p.input->PushKey(KeyCode::A, true);
    p.tw.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "the old one no longer does";
    p.input->PushKey(KeyCode::A, false);

    p.s->ResetBindings();
    p.input->PushKey(KeyCode::A, true);
    p.tw.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f) << "reset: A moves again";
}

// The result is the full volume times the stored percentage, which is first held between 0 and
// 100: 80 gives 0.5 * 0.8 = 0.4, -5 plays as 0 and 150 as 100.
TEST(SettingsOptions, TheMusicPlaysAtTheStoredMusicVolume) {
    struct Case {
        int stored;
        float volume;  // of a source whose full volume is 0.5
    } cases[] = {{100, 0.5f}, {80, 0.4f}, {0, 0.0f}, {-5, 0.0f}, {150, 0.5f}};
    for (const Case& c : cases) {
        TestWorld tw;
        tw->prefs().SetInt(optionkeys::kMusicVolume, c.stored);
        GameObject* o = tw.Make("Music");
        AudioSource* music = o->AddComponent<AudioSource>();
        music->volume = 0.5f;
        o->AddComponent<MusicVolume>()->fullVolume = 0.5f;
        tw.Frame();
        EXPECT_FLOAT_EQ(music->volume, c.volume) << c.stored;
    }
    TestWorld fresh;
    EXPECT_FLOAT_EQ(MusicVolume::VolumeFor(0.5f, SettingsOptions::Read().musicVolume), 0.4f)
        << "a first launch plays the music at 80 %";
}

}  // namespace
}  // namespace dw::test
