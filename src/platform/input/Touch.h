// One finger on the screen as seen in this frame.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace dw {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t fingerId = 0;
    Vec2 position{0, 0};       // screen pixels, origin top-left, y down
    Vec2 deltaPosition{0, 0};  // movement since the last frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace dw
