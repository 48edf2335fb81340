/*
 * Spawns spinners on a repeating timer at random spots 2 to 8 units from the origin, retiring the
 * oldest once the list exceeds maxAlive, while a second timer logs the running totals.
 */
#include "content/demo/DemoDirector.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace dw {

void DemoDirector::OnFirstFrame() {
    // One extra slot, because Spawn appends the new spinner before dropping the oldest.
    alive_.reserve(static_cast<size_t>(maxAlive) + 1);
    InvokeRepeating(&DemoDirector::Spawn, 0.0f, 0.25f);
    InvokeRepeating(&DemoDirector::Heartbeat, 1.0f, 1.0f);
    // A stepped routine: counts its first 60 frames, then reports once.
    StartRoutine([this] {
        if (++routineFrames < 60) return false;
        Log::Info("core demo: warm-up routine finished after %d frames", routineFrames);
        return true;
    });
}

void DemoDirector::Spawn() {
    const float angle = Random::Range(0.0f, 360.0f) * kDegToRad;
    const float radius = Random::Range(2.0f, 8.0f);
    const Vec3 at{std::sin(angle) * radius, 0.0f, std::cos(angle) * radius};
    World& w = world();
    alive_.emplace_back(w.Instantiate(spinnerTemplate, at, EulerToQuat({0, Random::Range(0.0f, 360.0f), 0})));
    ++spawned;
    if (static_cast<int>(alive_.size()) > maxAlive) {
        // The oldest may already be gone, so only a live one is destroyed and counted, but its
        // entry leaves the list either way.
        if (GameObject* oldest = alive_.front().Get()) {
            w.Destroy(oldest);
            ++destroyed;
        }
        alive_.erase(alive_.begin());
    }
}

void DemoDirector::Heartbeat() {
    Log::Info("core demo: t=%.1fs frame %llu, %d spawned, %d destroyed, %zu behaviours active",
              Time::TimeSinceSceneLoad(), static_cast<unsigned long long>(Time::FrameCount()), spawned,
              destroyed, world().ActiveBehaviourCount());
}

}  // namespace dw
