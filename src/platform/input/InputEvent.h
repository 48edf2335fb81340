// One raw input happening (key, mouse, touch, gamepad, focus), as queued by a backend, a bot or a test.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace dw {

enum class InputEventType : uint8_t {
    KeyDown,
    KeyUp,
    MouseMove,          // position
    MouseButtonDown,    // button, position
    MouseButtonUp,      // button, position
    MouseWheel,         // value (notches, positive away from the user)
    TouchDown,          // id, position
    TouchMove,          // id, position
    TouchUp,            // id, position
    TouchCancel,        // id
    GamepadAxis,        // axis, value
    GamepadButtonDown,  // button
    GamepadButtonUp,    // button
    GamepadDisconnected,
    FocusLost,  // everything held is released
    FocusGained,
};

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2, Count = 3 };

// Stick axes are -1..1 with +y meaning "stick pushed up/away"; triggers are 0..1.
enum class GamepadAxis : uint8_t { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class GamepadButton : uint8_t {
    South = 0,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    KeyCode key = KeyCode::None;
    MouseButton mouseButton = MouseButton::Left;
    GamepadAxis axis = GamepadAxis::LeftX;
    GamepadButton button = GamepadButton::South;
    int64_t id = 0;       // touch finger id
    Vec2 position{0, 0};  // screen pixels, origin top-left, y down
    float value = 0.0f;   // axis value or wheel notches

    static InputEvent Key(KeyCode k, bool down) {
        InputEvent e;
        e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.key = k;
        return e;
    }
    static InputEvent MouseMove(Vec2 p) {
        InputEvent e;
        e.type = InputEventType::MouseMove;
        e.position = p;
        return e;
    }
    static InputEvent Mouse(MouseButton b, bool down, Vec2 p) {
        InputEvent e;
        e.type = down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
        e.mouseButton = b;
        e.position = p;
        return e;
    }
    static InputEvent Touch(InputEventType t, int64_t fingerId, Vec2 p) {
        InputEvent e;
        e.type = t;
        e.id = fingerId;
        e.position = p;
        return e;
    }
    static InputEvent PadAxis(GamepadAxis a, float v) {
        InputEvent e;
        e.type = InputEventType::GamepadAxis;
        e.axis = a;
        e.value = v;
        return e;
    }
    static InputEvent PadButton(GamepadButton b, bool down) {
        InputEvent e;
        e.type = down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
        e.button = b;
        return e;
    }
    static InputEvent Of(InputEventType t) {
        InputEvent e;
        e.type = t;
        return e;
    }
};

}  // namespace dw
