// Where the weapon shop's camera stands so a focused gun shows whole in the part of the screen the
// shop's panels leave free: the free rectangle, and the camera position that centres a box in it.
#pragma once

#include <span>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"
#include "platform/ui/UiLayout.h"

namespace dw {

class RectTransform;

class FocusFraming {
public:
    // The largest part of `screen` left after cutting away every obstacle in turn: each one takes
    // the side of the free rectangle (above, below, left or right of it) that costs the least area.
    // Pixels, origin top-left.
    static UiRect FreeRect(const UiRect& screen, std::span<const UiRect> obstacles);

    // A rect of a screen canvas at rest (its own grow-in scale left out, active or not) on a screen of
    // this size, in pixels; the last layout's rect for an element deeper in a canvas.
    static UiRect RestScreenRect(const RectTransform& rt, int screenWidth, int screenHeight);

    // The camera position, for a camera turned by `rotation` with this vertical field of view, that
    // centres `box` in `free` (pixels on a screen of `screen` pixels) with every corner inside it.
    // The camera stands `nearest` in front of the box's centre, or farther back when the box does
    // not fit there.
    static Vec3 FitCamera(const Bounds& box, const Quat& rotation, float fovDegrees, Vec2 screen,
                          const UiRect& free, float nearest, float nearClip);
};

}  // namespace dw
