// A tennis-ball launcher: once a second it shoots the next of its balls out of the muzzle with a
// spin, reusing the balls in turn.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace dw {

class TennisMachine : public Behaviour {
public:
    static constexpr float kRate = 1.0f;            // seconds between shots (and before the first)
    static constexpr float kLaunchImpulse = 5.0f;   // along the muzzle's forward axis
    static constexpr float kSpinImpulse = 3000.0f;  // angular impulse about the world forward axis
    static constexpr float kMaxSpin = 50.0f;        // radians per second a ball keeps of that spin

    std::vector<Ref<Rigidbody>> ball;  // designer: the balls, reused in turn
    Ref<Transform> Spawn;              // designer: the muzzle
    Ref<AudioSource> aud;              // found on the first frame: the launch sound
    int r = 0;                         // the next ball

    void OnFirstFrame() override;
    void ShootBall();
};

}  // namespace dw
