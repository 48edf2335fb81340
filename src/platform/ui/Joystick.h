// An on-screen stick: a finger dragged on its area gives two named axes, and the area says whether
// it is held. The desktop drives the same sticks: the move keys or left pad stick hold the move
// stick, the left mouse button (away from other controls) or right pad trigger hold the aim stick.
#pragma once

#include "platform/core/Ref.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace dw {

enum class JoystickRole {
    Move,  // axes "Horizontal" / "Vertical"
    Aim,   // axes "HorizontalR" / "VerticalR" (the fire stick)
};

class Joystick : public UiElement {
public:
    JoystickRole role = JoystickRole::Move;
    Ref<RectTransform> knob;      // moved by anchored position to show the stick; optional
    float handleRange = 1.0f;     // full deflection at this fraction of the area's radius
    float deadZone = 0.0f;        // magnitudes below this read 0
    bool showDeviceInput = true;  // the knob also shows keyboard / gamepad / mouse input
    UiEvent onPress;              // the stick became held
    UiEvent onRelease;            // the stick stopped being held

    // The stick's own deflection from a finger, each axis -1..1, length at most 1.
    Vec2 Value() const { return value_; }
    // A pointer (finger or mouse) is on the area.
    bool IsTouched() const { return touched_; }
    // Touched, or held through the desktop mapping: what the game's fire and move buttons read.
    bool IsHeld() const { return held_; }
    StickAxis HorizontalAxis() const {
        return role == JoystickRole::Move ? StickAxis::Horizontal : StickAxis::HorizontalR;
    }
    StickAxis VerticalAxis() const {
        return role == JoystickRole::Move ? StickAxis::Vertical : StickAxis::VerticalR;
    }

    void OnLayout() override;
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(int64_t pointer, Vec2 pixel) override;
    void OnPointerMove(int64_t pointer, Vec2 pixel) override;
    void OnPointerUp(int64_t pointer, Vec2 pixel) override;
    void AfterPointers(InputSystem* input) override;
    void OnDeactivate() override;

private:
    void Track(Vec2 pixel);
    Vec2 value_{0, 0};
    Vec2 shown_{0, 0};
    int64_t pointer_ = 0;
    bool touched_ = false;
    bool held_ = false;
};

}  // namespace dw
