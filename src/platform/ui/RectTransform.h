// The rectangle of a UI element inside its parent's: anchors, pivot, anchored position and size.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

namespace dw {

// Units are canvas units: reference pixels on a screen canvas (1280x720 reference), the canvas
// object's local units on a world canvas. y grows upward. The element's scale is its Transform's
// local scale (x, y), applied about the pivot; on a world canvas the Transform's local position and
// rotation place the element as well.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // parent-rect fractions, (0, 0) bottom-left
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       // own-rect fraction the position and scale refer to
    Vec2 anchoredPosition{0, 0};  // pivot offset from the anchors' reference point
    Vec2 sizeDelta{100, 100};     // size beyond the span between the anchors

    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fill the parent rect, inset by nothing.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    // A fixed-size rect at an anchor point of the parent, placed by its pivot.
    void Place(Vec2 anchor, Vec2 pivotFraction, Vec2 position, Vec2 size) {
        anchorMin = anchorMax = anchor;
        pivot = pivotFraction;
        anchoredPosition = position;
        sizeDelta = size;
    }
    Vec2 Scale() const;
    void SetScale(Vec2 s);

    // The own rect relative to the pivot point, and the pivot point in the parent's units.
    void ComputeRect(const UiRect& parentRect, UiRect& ownRect, Vec2& pivotPoint) const;

    // Results of the last layout (the UI system lays out in PrepareDraw, and in BeginFrame when
    // pointers need hit testing or the last layout may no longer hold).
    const UiLayout& Layout() const { return layout_; }
    UiRect ScreenRect() const { return layout_.screen; }  // pixels, origin top-left
    UiRect Rect() const { return layout_.rect; }          // own units, relative to the pivot
    Vec2 ScreenToLocal(Vec2 pixel) const { return layout_.ScreenToLocal(pixel); }

private:
    friend class UiSystem;
    UiLayout layout_;
};

}  // namespace dw
