// The game's one random generator: seedable, replayable, and scriptable by tests.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/core/Math.h"

namespace dw {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);

    // Uniform integer in [a, b], both ends included (a > b swaps them).
    int Range(int a, int b);
    // Uniform float in [a, b].
    float Range(float a, float b);
    float Value() { return Range(0.0f, 1.0f); }
    // Uniform point inside the unit sphere.
    Vec3 InsideUnitSphere();

    // Tests: the next draws return these values, in order (an integer draw takes the value
    // truncated; a queued value outside the draw's range is returned as it is, so a test can
    // show what the caller does with it).
    void QueueValue(double v) { queued_.push_back(v); }
    size_t QueuedCount() const { return queued_.size(); }
    void ClearQueue() { queued_.clear(); }

private:
    uint64_t Next();
    double NextUnit();  // [0, 1)
    bool TakeQueued(double& out);

    uint64_t s_[4];
    std::deque<double> queued_;
};

}  // namespace dw
