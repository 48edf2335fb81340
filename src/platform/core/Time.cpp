// Forwards to the clock of World::Current().
#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/World.h"

namespace dw {

// The world read here is the one World::Current() names: while World::Step runs, that is the
// stepping world. With no world at all, its assertion fires.
float Time::DeltaTime() {
    return World::Current().clock().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return World::Current().clock().unscaledDeltaTime;
}
float Time::TimeScale() {
    return World::Current().clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    DW_GUARD(std::isfinite(scale), "the time scale must be finite");
    // A negative scale is stored as 0, so -0.5 stops scaled time. The finite check has to come
    // first: NaN < 0 is false, so NaN would pass this test and be stored.
    World::Current().clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::FixedDeltaTime() {
    return World::Current().clock().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    DW_GUARD(std::isfinite(step), "the fixed step must be finite");
    // Zero and negative steps leave the old step in place.
    if (step > 0.0f) World::Current().clock().fixedDeltaTime = step;
}
double Time::TimeSinceSceneLoad() {
    return World::Current().clock().TimeSinceSceneLoad();
}
double Time::Now() {
    return World::Current().clock().Time();
}
uint64_t Time::FrameCount() {
    return World::Current().clock().FrameCount();
}
int Time::TargetFrameRate() {
    return World::Current().clock().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    World::Current().clock().targetFrameRate = fps;
}

}  // namespace dw
