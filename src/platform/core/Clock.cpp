// Fixed-step accumulation in double precision so long runs count steps exactly.
#include "platform/core/Clock.h"

#include <algorithm>

namespace dw {

void Clock::BeginFrame(float unscaledDelta) {
    unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, maxDeltaTime);
    const float scale = std::max(timeScale, 0.0f);
    deltaTime = unscaledDeltaTime * scale;
    unscaledTime_ += unscaledDeltaTime;
    time_ += deltaTime;
    accumulator_ += deltaTime;
}

int Clock::TakePhysicsSteps() {
    if (fixedDeltaTime <= 0.0f) return 0;
    // A tiny tolerance keeps 0.4 s / 0.008 s at 50 steps despite rounding.
    const double step = fixedDeltaTime;
    int steps = 0;
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        if (++steps == maxStepsPerFrame) {
            accumulator_ = std::min(accumulator_, step);
            break;
        }
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

}  // namespace dw
