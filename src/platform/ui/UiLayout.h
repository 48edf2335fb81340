// Where a UI element ended up in the last layout: its rect in its own units and the map to the screen.
#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace dw {

// An axis-aligned rectangle; in element units y grows upward, in screen pixels downward.
struct UiRect {
    Vec2 min{0, 0}, max{0, 0};
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    float Area() const { return std::max(0.0f, Width()) * std::max(0.0f, Height()); }
};

// screen = offset + scale * local (scale.y is negative: element y up, screen y down).
struct UiAffine {
    Vec2 scale{1, -1}, offset{0, 0};
    Vec2 Apply(Vec2 p) const { return offset + scale * p; }
    Vec2 Inverse(Vec2 s) const {
        return {scale.x != 0.0f ? (s.x - offset.x) / scale.x : 0.0f,
                scale.y != 0.0f ? (s.y - offset.y) / scale.y : 0.0f};
    }
    // The pixel rect covered by a local rect.
    UiRect Map(const UiRect& r) const {
        const Vec2 a = Apply(r.min), b = Apply(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

struct UiLayout {
    UiRect rect;           // element units, relative to the element's pivot point
    UiAffine toScreen;     // element units -> screen pixels
    UiRect screen;         // pixels, origin top-left
    bool visible = false;  // laid out this frame and in front of the camera (world canvases)
    float PixelsPerUnit() const { return std::fabs(toScreen.scale.y); }
    Vec2 ScreenToLocal(Vec2 pixel) const { return toScreen.Inverse(pixel); }
};

}  // namespace dw
