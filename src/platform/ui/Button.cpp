// Button press tracking: one pointer at a time; a click needs the release over the button.
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace dw {

void Button::OnLayout() {
    Graphic* g = targetGraphic.Get();
    if (!g) g = GetComponent<Graphic>();
    if (!g) return;
    if (!interactable)
        g->SetTint(disabledColor);
    else if (pressed_ && over_)
        g->SetTint(pressedColor);
    else if (hovered_ && !pressed_)
        g->SetTint(highlightedColor);
    else
        g->SetTint(normalColor);
}

void Button::OnPointerDown(int64_t pointer, Vec2) {
    if (!interactable || pressed_) return;
    pressed_ = true;
    over_ = true;
    pointer_ = pointer;
    onPress.Invoke();
}

void Button::OnPointerMove(int64_t pointer, Vec2 pixel) {
    if (pressed_ && pointer == pointer_) over_ = layout_.screen.Contains(pixel);
}

void Button::OnPointerUp(int64_t pointer, Vec2 pixel) {
    if (!pressed_ || pointer != pointer_) return;
    pressed_ = false;
    const bool over = layout_.screen.Contains(pixel);
    onRelease.Invoke();
    if (over && interactable) onClick.Invoke();
}

void Button::OnDeactivate() {
    UiElement::OnDeactivate();
    hovered_ = false;
    if (!pressed_) return;
    pressed_ = false;
    onRelease.Invoke();  // a hidden button must not stay held
}

}  // namespace dw
