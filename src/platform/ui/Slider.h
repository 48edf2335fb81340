// A value in a range shown as a fill (and optionally a handle); draggable when interactable.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEvent.h"

namespace dw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public UiElement {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    bool interactable = false;  // HUD bars only show; settings sliders can be dragged
    // The fill rect is stretched from the start to the value by its anchors; the handle's anchors
    // are moved to the value. Either may be unset. A fill image with a fill method gets its
    // fillAmount set instead (for radial bars).
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Ref<Image> fillImage;
    UiEvent onValueChanged;

    // The value is kept inside [minValue, maxValue] (either order); non-finite input is ignored.
    float GetValue() const;
    void SetValue(float value);
    // 0..1 between min and max (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnLayout() override;
    bool ReceivesPointer() const override { return interactable; }
    void OnPointerDown(int64_t pointer, Vec2 pixel) override;
    void OnPointerMove(int64_t pointer, Vec2 pixel) override;
    void OnPointerUp(int64_t pointer, Vec2 pixel) override;

private:
    void DragTo(Vec2 pixel);
    float value_ = 0.0f;
    int64_t pointer_ = 0;
    bool dragging_ = false;
};

}  // namespace dw
