// Static access to the current world's clock, for game code.
#pragma once

#include <cstdint>

namespace dw {

class Time {
public:
    static float DeltaTime();          // scaled frame time
    static float UnscaledDeltaTime();  // real frame time
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();  // the physics step
    static void SetFixedDeltaTime(float step);
    static double TimeSinceSceneLoad();  // scaled seconds
    static double Now();                 // scaled seconds since start
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace dw
