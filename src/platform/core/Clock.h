// The world's time state: frame times, time scale, fixed step and the physics-step accumulator.
#pragma once

#include <cstdint>

namespace dw {

class Clock {
public:
    // Frame step 1: the frame time is the unscaled time times the time scale.
    void BeginFrame(float unscaledDelta);
    // Frame step 3: how many fixed steps the accumulated scaled time asks for (never more than
    // maxStepsPerFrame; the excess is dropped so a slow frame cannot snowball).
    int TakePhysicsSteps();
    void ResetSceneTime() { sceneStart_ = time_; }

    float deltaTime = 0.0f;          // scaled duration of this frame, seconds
    float unscaledDeltaTime = 0.0f;  // real duration of this frame, seconds
    float timeScale = 1.0f;          // 0 stops scaled time (pause), 0.4 is slow motion
    float fixedDeltaTime = 0.02f;    // physics step, seconds
    float maxDeltaTime = 0.25f;      // longest frame accepted; longer hitches are clamped
    int maxStepsPerFrame = 8;        // clamp against the spiral of death
    int targetFrameRate = 60;        // honoured by the window loop when vsync is off

    double Time() const { return time_; }  // scaled seconds since the world started
    double UnscaledTime() const { return unscaledTime_; }
    double TimeSinceSceneLoad() const { return time_ - sceneStart_; }
    uint64_t FrameCount() const { return frameCount_; }
    void EndFrame() { ++frameCount_; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double sceneStart_ = 0.0;
    double accumulator_ = 0.0;
    uint64_t frameCount_ = 0;
};

}  // namespace dw
