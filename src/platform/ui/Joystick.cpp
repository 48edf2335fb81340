// Stick deflection from the captured pointer, the axes it writes and its held state.
#include "platform/ui/Joystick.h"

#include <cmath>

namespace dw {

void Joystick::Track(Vec2 pixel) {
    const UiRect r = layout_.rect;
    const float radius = std::min(r.Width(), r.Height()) * 0.5f * (handleRange > 0.0f ? handleRange : 1.0f);
    if (radius <= 0.0f) {
        value_ = {0, 0};
        return;
    }
    Vec2 v = (layout_.ScreenToLocal(pixel) - r.Center()) / radius;
    const float len = glm::length(v);
    if (!std::isfinite(len) || len < deadZone)
        v = {0, 0};
    else if (len > 1.0f)
        v /= len;  // held past the rim: full deflection in that direction
    value_ = v;
}

void Joystick::OnPointerDown(int64_t pointer, Vec2 pixel) {
    if (touched_) return;  // the first finger owns the stick
    touched_ = true;
    pointer_ = pointer;
    Track(pixel);
}

void Joystick::OnPointerMove(int64_t pointer, Vec2 pixel) {
    if (touched_ && pointer == pointer_) Track(pixel);
}

void Joystick::OnPointerUp(int64_t pointer, Vec2) {
    if (!touched_ || pointer != pointer_) return;
    touched_ = false;
    value_ = {0, 0};
}

void Joystick::AfterPointers(InputSystem* input) {
    bool deviceHeld = false;
    Vec2 device{0, 0};
    if (input) {
        // The UI system cleared the stick axes this frame; the strongest stick wins.
        const StickAxis h = HorizontalAxis(), v = VerticalAxis();
        const float hx = input->VirtualAxis(h), vy = input->VirtualAxis(v);
        input->SetVirtualAxis(h, std::fabs(value_.x) > std::fabs(hx) ? value_.x : hx);
        input->SetVirtualAxis(v, std::fabs(value_.y) > std::fabs(vy) ? value_.y : vy);
        deviceHeld = role == JoystickRole::Move ? input->DeviceMoveHeld() : input->DeviceAimHeld();
        device = {input->DeviceAxis(h), input->DeviceAxis(v)};
    }
    shown_ = touched_ || !showDeviceInput ? value_ : device;
    if (glm::length(shown_) > 1.0f) shown_ = glm::normalize(shown_);
    const bool held = touched_ || deviceHeld;
    if (held != held_) {
        held_ = held;
        (held ? onPress : onRelease).Invoke();
    }
}

void Joystick::OnLayout() {
    RectTransform* k = knob.Get();
    if (!k) return;
    const UiRect r = layout_.rect;
    const float radius = std::min(r.Width(), r.Height()) * 0.5f * (handleRange > 0.0f ? handleRange : 1.0f);
    k->anchoredPosition = shown_ * radius;
}

void Joystick::OnDeactivate() {
    UiElement::OnDeactivate();
    touched_ = false;
    value_ = shown_ = {0, 0};
    if (held_) {
        held_ = false;
        onRelease.Invoke();  // a hidden stick must not keep firing
    }
}

}  // namespace dw
