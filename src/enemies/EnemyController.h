// The simple stand-alone enemy: chases the hero, takes ten bullets, then sinks into the ground.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Animator;
class AudioSource;
class BoxCollider;
class NavMeshAgent;
class ParticleSystem;
class Transform;

// Placed by a designer, never pooled and never counted by the match driver. Every bullet costs it a
// fixed 10 health whatever the weapon, so a fresh one dies on the tenth.
class EnemyController : public Behaviour {
public:
    AudioSource* aud = nullptr;    // own
    Animator* anim = nullptr;      // own; int "Hit", trigger "GotHit", bool "Died"
    ParticleSystem* pS = nullptr;  // the first particle effect among the children: the hit spray
    float health = 100.0f;
    bool died = false;
    float sinkSpeed = 3.0f;         // units per second down after death
    NavMeshAgent* agent = nullptr;  // own
    Ref<Transform> player;          // the hero (tag "Player")
    float hitTimer = 0.0f;          // seconds since the last "GotHit"

    static constexpr float kBulletDamage = 10.0f;
    static constexpr float kHitReset = 1.0f;     // seconds until "Hit" goes back to 0
    static constexpr float kGotHitEvery = 1.0f;  // at most one "GotHit" per second
    static constexpr float kRemoveAfter = 5.0f;  // seconds from death to removal

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    void TakeDamage();
    void Die();

    // Scheduled.
    void ResetHit();
    void Remove();
};

}  // namespace dw
