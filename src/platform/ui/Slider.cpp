// Slider value bookkeeping and the fill/handle placement it drives.
#include "platform/ui/Slider.h"

#include <cmath>

namespace dw {

// Rounding happens on reading only: value_ keeps its fraction, so switching wholeNumbers off
// brings it back.
float Slider::GetValue() const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = Clamp(value_, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float value) {
    if (!std::isfinite(value)) return;
    const float before = GetValue();
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value_ = Clamp(value, lo, hi);
    if (GetValue() != before) onValueChanged.Invoke();
}

// The span keeps its sign, so a reversed range works: min 10, max 0 and value 2.5 give -7.5 / -10
// = 0.75.
float Slider::NormalizedValue() const {
    const float span = maxValue - minValue;
    if (span == 0.0f || !std::isfinite(span)) return 0.0f;
    return Clamp01((GetValue() - minValue) / span);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

// Runs before the children are laid out, so anchors written here take effect in the same pass. At
// t = 0.25 a normal fill covers 0 to 0.25 of its parent and a reversed one 0.75 to 1.
void Slider::OnLayout() {
    const float t = NormalizedValue();
    const bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 a0{0, 0}, a1{1, 1};
        if (reverse)
            a0[axis] = 1.0f - t;
        else
            a1[axis] = t;
        fill->anchorMin = a0;
        fill->anchorMax = a1;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 a0{0, 0}, a1{1, 1};
        const float at = reverse ? 1.0f - t : t;
        a0[axis] = a1[axis] = at;
        handle->anchorMin = a0;
        handle->anchorMax = a1;
    }
    if (Image* img = fillImage.Get()) {
        if (img->fillMethod != ImageFill::None) img->fillAmount = t;
    }
}

// Local coordinates count from the pivot, hence the subtraction of r.min: in a rect from -50 to
// 50, local 25 gives 0.75, or 0.25 when reversed. A rect without extent counts as 0 before the
// reversal.
void Slider::DragTo(Vec2 pixel) {
    const UiRect r = layout_.rect;
    const Vec2 local = layout_.ScreenToLocal(pixel);
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float t = horizontal ? (r.Width() > 0 ? (local.x - r.min.x) / r.Width() : 0.0f)
                         : (r.Height() > 0 ? (local.y - r.min.y) / r.Height() : 0.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(int64_t pointer, Vec2 pixel) {
    // The first pointer owns the drag; a second one is ignored until that pointer goes up.
    if (dragging_ || !interactable) return;
    dragging_ = true;
    pointer_ = pointer;
    DragTo(pixel);
}

void Slider::OnPointerMove(int64_t pointer, Vec2 pixel) {
    if (dragging_ && pointer == pointer_ && interactable) DragTo(pixel);
}

void Slider::OnPointerUp(int64_t pointer, Vec2) {
    // Does not test interactable, so a slider locked in mid-drag still lets go.
    if (pointer == pointer_) dragging_ = false;
}

}  // namespace dw
