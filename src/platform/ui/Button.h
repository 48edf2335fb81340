// A pressable UI control: press, release and click events bound by the scene, and a colour tint.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace dw {

class Button : public UiElement {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted; the Graphic on the same object when unset
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1};  // mouse over it
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    UiEvent onPress;    // a pointer went down on it
    UiEvent onRelease;  // that pointer went up (anywhere), or the button was hidden while held
    UiEvent onClick;    // that pointer went up over the button

    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }

    void OnLayout() override;
    bool ReceivesPointer() const override { return true; }  // also blocks when not interactable
    void OnPointerDown(int64_t pointer, Vec2 pixel) override;
    void OnPointerMove(int64_t pointer, Vec2 pixel) override;
    void OnPointerUp(int64_t pointer, Vec2 pixel) override;
    void OnHover(bool hovered) override { hovered_ = hovered; }
    void OnDeactivate() override;

private:
    bool pressed_ = false;
    bool over_ = false;
    bool hovered_ = false;
    int64_t pointer_ = 0;
};

}  // namespace dw
