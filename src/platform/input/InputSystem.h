// Turns the queued raw input events into this frame's state: keys, mouse, touches, gamepad, named axes.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace dw {

// The named axes of the two sticks: the move stick and the aim (fire) stick.
enum class StickAxis : uint8_t { Horizontal = 0, Vertical, HorizontalR, VerticalR, Count };

class InputSystem : public EngineSystem {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr size_t kQueueCapacity = 1024;
    static constexpr float kStickDeadZone = 0.2f;     // gamepad sticks, radial
    static constexpr float kTriggerHoldLevel = 0.5f;  // gamepad trigger counts as held above this

    InputSystem();

    // ---- sources: the window backend, bots and tests all feed input here --------------------
    // Queues an event for the next BeginFrame; false (and dropped) when the queue is full.
    bool Push(const InputEvent& event);
    void PushKey(KeyCode key, bool down) { Push(InputEvent::Key(key, down)); }
    void PushMouseMove(Vec2 position) { Push(InputEvent::MouseMove(position)); }
    void PushMouseButton(MouseButton button, bool down, Vec2 position) {
        Push(InputEvent::Mouse(button, down, position));
    }
    void PushTouch(InputEventType type, int64_t fingerId, Vec2 position) {
        Push(InputEvent::Touch(type, fingerId, position));
    }
    void PushGamepadAxis(GamepadAxis axis, float value) { Push(InputEvent::PadAxis(axis, value)); }
    void PushGamepadButton(GamepadButton button, bool down) { Push(InputEvent::PadButton(button, down)); }

    // On-screen sticks write their value each frame; 0 when nobody touches them.
    void SetVirtualAxis(StickAxis axis, float value);
    bool SetVirtualAxis(std::string_view name, float value);
    float VirtualAxis(StickAxis axis) const {
        return axis == StickAxis::Count ? 0.0f : virtualAxis_[static_cast<size_t>(axis)];
    }
    void ClearVirtualAxes() { virtualAxis_.fill(0.0f); }
    // The screen point the mouse aims from (the hero's screen position); screen centre by default.
    void SetAimOrigin(Vec2 screenPixel) {
        aimOrigin_ = screenPixel;
        hasAimOrigin_ = true;
    }
    Vec2 AimOrigin() const;
    // Set by the UI when the current left-button press landed on a UI control, so it does not aim.
    void SetMouseCapturedByUi(bool captured) { mouseCaptured_ = captured; }
    bool MouseCapturedByUi() const { return mouseCaptured_; }

    void BeginFrame() override;

    // ---- this frame's state ---------------------------------------------------------------
    bool GetKey(KeyCode key) const { return Index(key) >= 0 && keyHeld_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return Index(key) >= 0 && keyDown_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return Index(key) >= 0 && keyUp_[Index(key)]; }

    int TouchCount() const { return touchCount_; }
    // Touches in the order they began; an index out of range gives a default touch.
    const Touch& GetTouch(int index) const;

    bool MousePresent() const { return mousePresent_; }
    Vec2 MousePosition() const { return mousePosition_; }
    Vec2 MouseDelta() const { return mousePosition_ - mousePrevious_; }
    float MouseWheel() const { return mouseWheel_; }
    bool GetMouseButton(MouseButton b) const { return mouseHeld_[static_cast<size_t>(b)]; }
    bool GetMouseButtonDown(MouseButton b) const { return mouseDown_[static_cast<size_t>(b)]; }
    bool GetMouseButtonUp(MouseButton b) const { return mouseUp_[static_cast<size_t>(b)]; }

    // The primary pointer: the first touch, else the mouse with its left button.
    Vec2 PointerPosition() const;
    bool PointerHeld() const;
    bool PointerDown() const;
    bool PointerUp() const;

    float GamepadAxisValue(GamepadAxis axis) const { return padAxis_[static_cast<size_t>(axis)]; }
    bool GetGamepadButton(GamepadButton b) const { return padHeld_[static_cast<size_t>(b)]; }
    bool GetGamepadButtonDown(GamepadButton b) const { return padDown_[static_cast<size_t>(b)]; }
    // The keys and pad buttons of the rebindable actions (the usual ones until the game sets its
    // stored ones), and whether the pad's sticks are swapped.
    void SetBindings(const InputBindings& bindings) { bindings_ = bindings; }
    const InputBindings& Bindings() const { return bindings_; }
    // The action's key or pad button is held / went down this frame.
    bool GetAction(InputAction a) const;
    bool GetActionDown(InputAction a) const;
    // The back key went down this frame: the pause action's key or pad button, or Escape (the
    // phone's back key arrives as Escape) unless another action has Escape.
    bool BackDown() const;
    // The window lost the input focus this frame.
    bool FocusLost() const { return focusLost_; }

    // A named axis in -1..1: the strongest of the on-screen stick, the keyboard, the gamepad and
    // (aim axes only) the mouse aim. Unknown names read 0.
    float GetAxis(std::string_view name) const;
    float GetAxis(StickAxis axis) const;
    // The same without the on-screen sticks: what the keyboard, mouse and gamepad say.
    float DeviceAxis(StickAxis axis) const;
    // The desktop devices hold the move stick (move keys, left pad stick) / the aim stick (left
    // mouse button away from the UI, right pad trigger).
    bool DeviceMoveHeld() const;
    bool DeviceAimHeld() const;

    static bool ParseAxisName(std::string_view name, StickAxis& out);
    size_t DroppedEvents() const { return dropped_; }

private:
    static int Index(KeyCode key) {
        const int i = static_cast<int>(key);
        return i > 0 && i < kKeyCount ? i : -1;
    }
    void Apply(const InputEvent& e);
    int FindTouch(int64_t id) const;
    void ReleaseAll();
    Vec2 PadStick(GamepadAxis x, GamepadAxis y) const;
    Vec2 PadMoveStick() const;
    Vec2 PadAimStick() const;
    // -1, 0 or 1 from the two actions' keys (and the arrow keys no action has taken) and pad buttons.
    float KeyPair(InputAction minus, InputAction plus, KeyCode minusArrow, KeyCode plusArrow) const;
    Vec2 MouseAim() const;

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> processing_;
    size_t dropped_ = 0;

    std::array<bool, kKeyCount> keyHeld_{}, keyDown_{}, keyUp_{};

    std::array<Touch, kMaxTouches> touches_{};
    std::array<Vec2, kMaxTouches> touchPrevious_{};
    std::array<bool, kMaxTouches> touchEndPending_{};  // began and ended within one frame
    int touchCount_ = 0;

    bool mousePresent_ = false;
    Vec2 mousePosition_{0, 0}, mousePrevious_{0, 0};
    float mouseWheel_ = 0.0f;
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    bool mouseCaptured_ = false;
    bool focusLost_ = false;

    std::array<float, static_cast<size_t>(GamepadAxis::Count)> padAxis_{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> padHeld_{}, padDown_{}, padUp_{};

    InputBindings bindings_;
    std::array<float, static_cast<size_t>(StickAxis::Count)> virtualAxis_{};
    Vec2 aimOrigin_{0, 0};
    bool hasAimOrigin_ = false;
};

}  // namespace dw
