// A UI element that draws: its colour, the tint a button puts on it, and whether it blocks pointers.
#pragma once

#include "platform/core/Color.h"
#include "platform/ui/UiElement.h"

namespace dw {

class Graphic : public UiElement {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = false;  // true: swallows pointers so nothing below it reacts (modal panels)

    // Multiplies the colour; buttons set it for their hover and pressed looks.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& Tint() const { return tint_; }
    Color DrawColor() const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    }

    bool ReceivesPointer() const override { return raycastTarget; }

private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace dw
