// Drives the core demo: spawns spinners from a template on a schedule, retires old ones, and logs.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace dw {

class DemoDirector : public Behaviour {
public:
    TemplateRef spinnerTemplate = nullptr;  // designer: what to spawn
    int maxAlive = 24;                      // oldest spinner is destroyed beyond this
    int spawned = 0;
    int destroyed = 0;
    int routineFrames = 0;  // frames the warm-up routine ran

    void OnFirstFrame() override;
    void Spawn();
    void Heartbeat();

private:
    std::vector<Ref<GameObject>> alive_;
};

}  // namespace dw
