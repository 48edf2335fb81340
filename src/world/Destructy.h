// A vehicle driving straight along its own forward axis: a road car (sparks and a clang when shot,
// never damaged) or a train (switched off at the end of its line, a solid or trigger tagged "Respawn").
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace dw {

class Destructy : public Behaviour {
public:
    float speed = 0.0f;          // units per second along the forward axis; negative drives backwards
    ClipRef cling;               // designer: the bullet-hit sound (cars)
    Ref<ParticleSystem> HitpPs;  // found on creation: the first particle effect among the children
    Ref<Rigidbody> rig;          // found on creation
    Ref<AudioSource> aud;        // found on creation
    bool IsTrain = false;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Contact& c) override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace dw
