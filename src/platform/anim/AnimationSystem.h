// Frame step 6: every active, enabled animator advances its state machine, blends its clips onto
// the rig (and any animated properties), then runs the IK pass.
#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/LiveList.h"

namespace dw {

class Animator;
class World;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(World& world);
    void Animate(float frameSeconds) override;

    // One animator by `seconds` of its own time (before its speed). The system calls this; tools may too.
    static void Evaluate(Animator& animator, float seconds);

private:
    World& world_;
    LiveList<Animator>& animators_;
};

}  // namespace dw
