// The map-placed dog: chases the hero on the navigation mesh, bites on touch, dies below 0 health.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Animator;
class AudioSource;
class CapsuleCollider;
class NavMeshAgent;
class ParticleSystem;
class Transform;

// On the object tagged "Dog". Placed by the map's designer, never pooled: it lives once, and 2 s
// after its death its object is deactivated. Raw pointers point into the dog's own tree.
class Dog : public Behaviour {
public:
    int startHealth = 200;
    int health = 0;
    int damage = 10;                        // what the hero loses when the dog touches it
    ParticleSystem* bloodHit = nullptr;     // designer: hit spray
    NavMeshAgent* agent = nullptr;          // own
    Ref<Transform> player;                  // the hero (tag "Player")
    Animator* anim = nullptr;               // own; triggers "Attack" and "Die"
    AudioSource* aud = nullptr;             // own; plays when the dog touches the hero
    CapsuleCollider* myCollider = nullptr;  // own
    bool isDead = false;                    // between Die and the next activation

    static constexpr float kFirstChase = 1.0f, kChaseEvery = 0.1f;  // seconds
    static constexpr float kDyingTime = 2.0f;                       // seconds from Die to gone

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnContactBegin(const Contact& c) override;

    // Takes the damage and plays the hit spray; below 0 the dog dies (a dog left at exactly 0 lives).
    void TakeDamage(int damage_);
    void Die();

    // Scheduled.
    void ChasePlayer();
    void DieNow();
};

}  // namespace dw
