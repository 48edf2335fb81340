// Static access to the current world's input state, for game code (like Time for the clock).
#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace dw {

class InputSystem;

class Input {
public:
    // Keys: went down this frame, held, went up this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The back key (the pause action's key or pad button, Escape, the phone's back key) went down
    // this frame.
    static bool GetBackDown();
    // A rebindable action's key or pad button is held / went down this frame.
    static bool GetAction(InputAction action);
    static bool GetActionDown(InputAction action);
    // The window lost the input focus this frame.
    static bool FocusLost();

    static int TouchCount();
    static Touch GetTouch(int index);

    static Vec2 MousePosition();  // screen pixels, origin top-left, y down
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);

    // The primary pointer: the first touch, else the mouse and its left button.
    static Vec2 PointerPosition();
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();

    // "Horizontal", "Vertical" (move stick) and "HorizontalR", "VerticalR" (aim stick), -1..1.
    static float GetAxis(std::string_view name);
    // The desktop mouse aims from this screen point (the hero's screen position).
    static void SetAimOrigin(Vec2 screenPixel);

    // The current world's input system, or nullptr when none is installed.
    static InputSystem* System();
};

}  // namespace dw
