// The rebindable actions and the keys and gamepad buttons that trigger them, with the usual defaults.
#pragma once

#include <array>
#include <cstdint>

#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"

namespace dw {

// The actions a player can rebind; the order is only the table index (the game stores them by name).
enum class InputAction : uint8_t { MoveUp, MoveDown, MoveLeft, MoveRight, Reload, Pause, Fire, Count };
inline constexpr int kInputActionCount = static_cast<int>(InputAction::Count);

struct InputBindings {
    std::array<KeyCode, kInputActionCount> keys = DefaultKeys();
    std::array<GamepadButton, kInputActionCount> pad = DefaultPad();
    // Southpaw: the pad's right stick moves and its left stick aims (the triggers stay).
    bool swapSticks = false;

    KeyCode KeyFor(InputAction a) const { return keys[static_cast<size_t>(a)]; }
    GamepadButton PadFor(InputAction a) const { return pad[static_cast<size_t>(a)]; }
    // Some action has this key.
    bool IsBound(KeyCode k) const {
        for (KeyCode b : keys)
            if (b == k) return true;
        return false;
    }

    // W S A D move, R reloads, Escape pauses, Space fires; the D-pad moves, X reloads, Start pauses
    // and the right shoulder fires.
    static constexpr std::array<KeyCode, kInputActionCount> DefaultKeys() {
        return {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::R, KeyCode::Escape, KeyCode::Space};
    }
    static constexpr std::array<GamepadButton, kInputActionCount> DefaultPad() {
        return {GamepadButton::DpadUp,       GamepadButton::DpadDown, GamepadButton::DpadLeft,
                GamepadButton::DpadRight,    GamepadButton::West,     GamepadButton::Start,
                GamepadButton::RightShoulder};
    }
};

}  // namespace dw
