// Drives the zombie preview: hits every kind once so the bars show, then kills one to show a death.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace dw {

class RagZomControl;

class ZombiePreviewDirector : public Behaviour {
public:
    std::vector<RagZomControl*> zombies;  // the row, in kind order (built by the scene)
    int victim = 3;                       // index shot down at `killAt`
    float hitAt = 0.6f, killAt = 1.0f;    // seconds after the first frame

    void OnFirstFrame() override;
    void Hit();
    void Kill();
};

}  // namespace dw
