// Reading, storing and rebinding the comfort and accessibility options.
#include "menu/SettingsOptions.h"

#include <algorithm>
#include <string>

#include "platform/core/Prefs.h"

namespace dw {

namespace {
// Loads the options from Prefs into a plain value object, checks them and writes them back. Read
// starts from defaults, replaces the fields with clamped or checked stored values, and restores a
// whole binding set if an entry is unknown or repeated. BindKey and BindPad keep bindings unique
// by swapping and change only the object, so a caller has to run Write and apply the result of
// Bindings. The name and colour functions supply what the panels and bars display.
int Clamped(const char* key, int def, int lo, int hi) {
    return std::clamp(Prefs::GetInt(key, def), lo, hi);
}
// Only a stored 1 means on; any other number, such as 2, reads as off. The default counts only
// when nothing is stored.
bool Switch(const char* key, bool def) {
    return Prefs::GetInt(key, def ? 1 : 0) == 1;
}
// Entries are stored under the action's name, not its number, so reordering the enum keeps saved
// bindings attached to their actions.
std::string KeyOf(const char* prefix, GameAction a) {
    return std::string(prefix) + SettingsOptions::ActionName(a);
}
template <class T, size_t N>
bool AllDifferent(const std::array<T, N>& v) {
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            if (v[i] == v[j]) return false;
    return true;
}
// Swaps the binding of `action` with whichever action holds `value` already.
template <class T, size_t N>
void BindUnique(std::array<T, N>& v, size_t action, T value) {
    // Runs before the assignment below, while v[action] still holds the old value. With Reload on
    // A and Fire on B, binding Fire to A moves Reload to B; in the other order both would end up
    // on A.
    for (size_t i = 0; i < N; ++i)
        if (i != action && v[i] == value) v[i] = v[action];
    v[action] = value;
}
bool KnownKey(int k) {
    return k > static_cast<int>(KeyCode::None) && k < kKeyCount;
}
// Zero is a valid button, whereas KnownKey refuses the value for no key.
bool KnownPad(int b) {
    return b >= 0 && b < static_cast<int>(GamepadButton::Count);
}
}  // namespace

std::array<KeyCode, kGameActionCount> SettingsOptions::DefaultKeys() {
    return InputBindings::DefaultKeys();
}

std::array<GamepadButton, kGameActionCount> SettingsOptions::DefaultPad() {
    return InputBindings::DefaultPad();
}

InputBindings SettingsOptions::Bindings() const {
    InputBindings b;
    b.keys = keys;
    b.pad = pad;
    b.swapSticks = southpaw;
    return b;
}

namespace {
// Affects Read alone; Write still stores while this is set.
bool gIgnoreStored = false;
}  // namespace

void SettingsOptions::IgnoreStored(bool ignore) {
    gIgnoreStored = ignore;
}

SettingsOptions SettingsOptions::Read() {
    SettingsOptions o;
    if (gIgnoreStored) return o;
    o.musicVolume = Clamped(optionkeys::kMusicVolume, o.musicVolume, 0, kVolumeMax);
    o.soundVolume = Clamped(optionkeys::kSoundVolume, o.soundVolume, 0, kVolumeMax);
    o.fullScreen = Switch(optionkeys::kFullScreen, o.fullScreen);
    o.vsync = Switch(optionkeys::kVsync, o.vsync);
    o.southpaw = Switch(optionkeys::kSouthpaw, o.southpaw);
    // HUD scale snaps to its steps, so the panel's - and + always land on a shown value.
    const int hud = Clamped(optionkeys::kHudScale, o.hudScale, kHudScaleMin, kHudScaleMax);
    // Integer division rounds to the nearest step. With a minimum of 80 and a step of 10, 94 gives
    // 80 + (14 + 5) / 10 * 10 = 90, and 95 gives 100.
    o.hudScale = kHudScaleMin + (hud - kHudScaleMin + kHudScaleStep / 2) / kHudScaleStep * kHudScaleStep;
    o.aimAssist = Clamped(optionkeys::kAimAssist, o.aimAssist, 0, kAimAssistMax);
    o.colourSafe = Switch(optionkeys::kColourSafe, o.colourSafe);

    // Kept apart so that a damaged key set doesn't cost the player the gamepad bindings, or the
    // other way round.
    bool keysOk = true, padOk = true;
    for (int i = 0; i < kGameActionCount; ++i) {
        const GameAction a = static_cast<GameAction>(i);
        // An action with nothing stored keeps its default, which can collide with a key stored for
        // another action; the check after the loop catches that.
        const int k = Prefs::GetInt(KeyOf(optionkeys::kKeyPrefix, a), static_cast<int>(o.keys[i]));
        const int b = Prefs::GetInt(KeyOf(optionkeys::kPadPrefix, a), static_cast<int>(o.pad[i]));
        if (KnownKey(k))
            o.keys[i] = static_cast<KeyCode>(k);
        else
            keysOk = false;
        if (KnownPad(b))
            o.pad[i] = static_cast<GamepadButton>(b);
        else
            padOk = false;
    }
    // The whole set is replaced, because putting a default into a single entry could duplicate one
    // of the others.
    if (!keysOk || !AllDifferent(o.keys)) o.keys = DefaultKeys();
    if (!padOk || !AllDifferent(o.pad)) o.pad = DefaultPad();
    return o;
}

void SettingsOptions::Write() const {
    // Lives until the function returns, so it spans all the writes below.
    Prefs::Batch batch;
    Prefs::SetInt(optionkeys::kMusicVolume, musicVolume);
    Prefs::SetInt(optionkeys::kSoundVolume, soundVolume);
    Prefs::SetInt(optionkeys::kFullScreen, fullScreen ? 1 : 0);
    Prefs::SetInt(optionkeys::kVsync, vsync ? 1 : 0);
    Prefs::SetInt(optionkeys::kSouthpaw, southpaw ? 1 : 0);
    Prefs::SetInt(optionkeys::kHudScale, hudScale);
    Prefs::SetInt(optionkeys::kAimAssist, aimAssist);
    Prefs::SetInt(optionkeys::kColourSafe, colourSafe ? 1 : 0);
    for (int i = 0; i < kGameActionCount; ++i) {
        const GameAction a = static_cast<GameAction>(i);
        Prefs::SetInt(KeyOf(optionkeys::kKeyPrefix, a), static_cast<int>(keys[i]));
        Prefs::SetInt(KeyOf(optionkeys::kPadPrefix, a), static_cast<int>(pad[i]));
    }
}

// False means that nothing was changed: either no action was named or the key is out of range.
bool SettingsOptions::BindKey(GameAction action, KeyCode key) {
    if (action == GameAction::Count || !KnownKey(static_cast<int>(key))) return false;
    BindUnique(keys, static_cast<size_t>(action), key);
    return true;
}

bool SettingsOptions::BindPad(GameAction action, GamepadButton button) {
    if (action == GameAction::Count || !KnownPad(static_cast<int>(button))) return false;
    BindUnique(pad, static_cast<size_t>(action), button);
    return true;
}

// Changes this object only; Settings::ResetBindings follows it with Write and ApplyOptions.
void SettingsOptions::ResetBindings() {
    keys = DefaultKeys();
    pad = DefaultPad();
}

// These texts are also part of the Prefs keys built by KeyOf. Changing one makes Read miss the
// binding stored under the old name.
const char* SettingsOptions::ActionName(GameAction a) {
    switch (a) {
        case GameAction::MoveUp:
            return "MoveUp";
        case GameAction::MoveDown:
            return "MoveDown";
        case GameAction::MoveLeft:
            return "MoveLeft";
        case GameAction::MoveRight:
            return "MoveRight";
        case GameAction::Reload:
            return "Reload";
        case GameAction::Pause:
            return "Pause";
        case GameAction::Fire:
            return "Fire";
        case GameAction::Count:
            break;
    }
    return "?";
}

const char* SettingsOptions::KeyName(KeyCode k) {
    // Indexed by key code, so the order must match the enum. Surplus names fail to compile, but
    // absent ones become null, which the return below turns into "?".
    static const char* const kNames[kKeyCount] = {
        "?",     "Esc",   "Space", "Enter", "Tab",  "Backspace", "L Shift", "R Shift", "L Ctrl", "R Ctrl",
        "L Alt", "R Alt", "Up",    "Down",  "Left", "Right",     "A",       "B",       "C",      "D",
        "E",     "F",     "G",     "H",     "I",    "J",         "K",       "L",       "M",      "N",
        "O",     "P",     "Q",     "R",     "S",    "T",         "U",       "V",       "W",      "X",
        "Y",     "Z",     "0",     "1",     "2",    "3",         "4",       "5",       "6",      "7",
        "8",     "9",     "F1",    "F2",    "F3",   "F4",        "F5",      "F6",      "F7",     "F8",
        "F9",    "F10",   "F11",   "F12"};
    const int i = static_cast<int>(k);
    return i >= 0 && i < kKeyCount && kNames[i] ? kNames[i] : "?";
}

const char* SettingsOptions::PadName(GamepadButton b) {
    static const char* const kNames[] = {"A",        "B",          "X",          "Y",          "Back",
                                         "Start",    "LB",         "RB",         "LS",         "RS",
                                         "D-pad up", "D-pad down", "D-pad left", "D-pad right"};
    // The array takes its size from its entries, so a button added without a name stops the build.
    // The order still has to be kept by hand.
    static_assert(sizeof kNames / sizeof kNames[0] == static_cast<size_t>(GamepadButton::Count));
    const int i = static_cast<int>(b);
    return KnownPad(i) ? kNames[i] : "?";
}

Color SettingsOptions::HealthBarColor(bool colourSafe) {
    return colourSafe ? Color{0.0f, 0.45f, 0.85f, 1} : Color{0.85f, 0.15f, 0.15f, 1};
}

Color SettingsOptions::EnemyBarColor(bool colourSafe, float fill) {
    // The bounds belong to the lower band: exactly 0.66 gets the middle colour and exactly 0.35
    // the last one.
    if (fill > 0.66f) return colourSafe ? Color{0.0f, 0.45f, 0.85f, 1} : Color{0, 1, 0, 1};
    if (fill > 0.35f) return colourSafe ? Color{0.95f, 0.9f, 0.25f, 1} : Color{1, 0.725f, 0, 1};
    return colourSafe ? Color{0.8f, 0.47f, 0.65f, 1} : Color{1, 0, 0, 1};
}

Color SettingsOptions::PowerBarColor(bool colourSafe, int bar) {
    static constexpr Color kUsual[] = {{0.95f, 0.8f, 0.2f, 1}, {0.4f, 0.7f, 1.0f, 1}, {0.4f, 1.0f, 0.8f, 1}};
    static constexpr Color kSafe[] = {
        {0.9f, 0.6f, 0.0f, 1}, {0.35f, 0.7f, 0.9f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    // Out-of-range bars take the nearest colour: -1 uses entry 0 and 5 uses entry 2.
    const int i = bar < 0 ? 0 : bar > 2 ? 2 : bar;
    return colourSafe ? kSafe[i] : kUsual[i];
}

}  // namespace dw
