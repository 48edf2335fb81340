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
    void ChangeDir();
};

}  // namespace dw
