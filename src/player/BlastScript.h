// The thrown grenade: launched on activation along the normal weapon's forward, it explodes after a
// delay wherever it is.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Rigidbody;
class Transform;

// Pooled by the grenade launcher; contacts never set it off, only its timer.
class BlastScript : public Behaviour {
public:
    float force = 2.0f;        // launch impulse
    float blastDelay = 1.0f;   // seconds from launch to the explosion
    Rigidbody* rig = nullptr;  // own
    Ref<Transform> weapon;     // the normal weapon (tag "RealWPN")

    static constexpr int kDamage = 100;
    static constexpr float kRadius = 0.75f;

    void OnCreate() override;
    void OnActivate() override;

    void Shoot();
    // The area explosion at the grenade, then back to the pool.
    void Kaboom();
    void Destruct();
};

}  // namespace dw
