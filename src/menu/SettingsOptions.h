// The player's comfort and accessibility options beyond the four switches: volumes, window mode,
// vsync, swapped sticks, HUD scale, aim assist, the colour-safe bar palette and the key and gamepad
// bindings. Stored under "dw."-prefixed keys, which never collide with the records and switches.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"

namespace dw {

namespace optionkeys {
inline constexpr const char* kMusicVolume = "dw.musicVolume";  // percent, 0..100
inline constexpr const char* kSoundVolume = "dw.soundVolume";  // percent, 0..100
inline constexpr const char* kFullScreen = "dw.fullScreen";    // 1 full screen, 0 windowed
inline constexpr const char* kVsync = "dw.vsync";
inline constexpr const char* kSouthpaw = "dw.southpaw";      // 1: move on the right stick, aim on the left
inline constexpr const char* kHudScale = "dw.hudScale";      // percent
inline constexpr const char* kAimAssist = "dw.aimAssist";    // cone half-angle, whole degrees
inline constexpr const char* kColourSafe = "dw.colourSafe";  // 1: the colour-safe bar palette
inline constexpr const char* kKeyPrefix = "dw.key.";         // + action name: a KeyCode
inline constexpr const char* kPadPrefix = "dw.pad.";         // + action name: a GamepadButton
}  // namespace optionkeys

// The actions a player can rebind.
using GameAction = InputAction;
inline constexpr int kGameActionCount = kInputActionCount;

class SettingsOptions {
public:
    static constexpr int kVolumeMax = 100;
    static constexpr int kHudScaleMin = 75, kHudScaleMax = 150, kHudScaleStep = 25;
    static constexpr int kAimAssistMax = 20, kAimAssistStep = 5;

    int musicVolume = 80;
    int soundVolume = 100;
    bool fullScreen = true;
    bool vsync = true;
    bool southpaw = false;
    int hudScale = 100;
    int aimAssist = 0;  // 0: no assist
    bool colourSafe = false;
    std::array<KeyCode, kGameActionCount> keys = DefaultKeys();
    std::array<GamepadButton, kGameActionCount> pad = DefaultPad();

    // Reads the current world's stored preferences. Absent keys give the defaults; a stored value
    // out of its range is brought into it; a key or button outside the known set, or bindings in
    // which two actions share one key (or button), give the default bindings.
    static SettingsOptions Read();
    // While set, Read gives the defaults whatever is stored (a bot run plays with the usual
    // controls); what the player stored stays untouched.
    static void IgnoreStored(bool ignore);
    // Stores every option in one write of the preference file.
    void Write() const;

    // Binds the key to the action. An action that had this key takes the action's old one, so no
    // two actions ever share a key. Keys outside the known set are refused (false).
    bool BindKey(GameAction action, KeyCode key);
    bool BindPad(GameAction action, GamepadButton button);
    void ResetBindings();

    KeyCode KeyFor(GameAction a) const { return keys[static_cast<size_t>(a)]; }
    GamepadButton PadFor(GameAction a) const { return pad[static_cast<size_t>(a)]; }
    // What the input system reads: the bindings and the swapped sticks.
    InputBindings Bindings() const;

    static std::array<KeyCode, kGameActionCount> DefaultKeys();
    static std::array<GamepadButton, kGameActionCount> DefaultPad();
    static const char* ActionName(GameAction a);  // also the key suffix: "MoveUp", ...
    static const char* KeyName(KeyCode k);        // "W", "Esc", "F5", "?" for none
    static const char* PadName(GamepadButton b);  // "A", "Start", "D-pad up", ...

    // Bar colours: the hero's health bar (usually red, colour-safe blue), an enemy's bar by its fill
    // 0..1 (usually green above 0.66, amber above 0.35, else red; colour-safe blue, yellow and
    // reddish purple, which stay apart for red-green colour blindness) and the power-up bar of
    // `bar` 0 speed, 1 slow motion, 2 shield (usually yellow, light blue, aqua; colour-safe orange,
    // sky blue, white).
    static Color HealthBarColor(bool colourSafe);
    static Color EnemyBarColor(bool colourSafe, float fill);
    static Color PowerBarColor(bool colourSafe, int bar);
};

}  // namespace dw
