// Caps the spin of its object's rigid body, checked before every physics step.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class Rigidbody;

// The results screen spins its coins with a torque impulse scaled by a draw up to 100; a thin
// spinning box that fast gains energy from every contact and leaves the stage, so the spin is held
// to a rate the contacts handle.
class SpinLimit : public Behaviour {
public:
    float maxAngularSpeed = 12.0f;  // radians per second

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    Rigidbody* body_ = nullptr;  // on the same object
};

}  // namespace dw
