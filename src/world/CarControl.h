// A car shuttling to and fro on a straight road: drives backwards along its forward axis and turns
// round every 13 seconds.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace dw {

class CarControl : public Behaviour {
public:
    static constexpr float kTurnSeconds = 13.0f;

    float speed = 20.0f;  // units per second
    Ref<Rigidbody> rig;   // found on the first frame

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void ChangeDir();

private:
    // The body's move target set this frame and not yet reached by a physics step: the next frame
    // drives on from it, so frames between two physics steps each add their share.
    Vec3 target_{0, 0, 0};
    bool pending_ = false;
};

}  // namespace dw
