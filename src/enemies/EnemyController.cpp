// The simple enemy's chase, hits, death and sinking.
#include "enemies/EnemyController.h"

#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace dw {

void EnemyController::OnFirstFrame() {
    pS = GetComponentInChildren<ParticleSystem>();
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animator>();
    aud = GetComponent<AudioSource>();
    if (GameObject* p = world().FindWithTag(tags::kPlayer)) player = &p->transform();
}

void EnemyController::OnFrame() {
    const float dt = Time::DeltaTime();
    Transform* p = player.Get();
    // Die disables the agent, and this check then ends the chase while the body sinks.
    if (agent && agent->IsEnabled() && p) agent->SetDestination(p->Position());
    // At 3 units per second for the 5 s until Remove, the body goes down about 15 units.
    if (died) transform().Translate({0, -sinkSpeed * dt, 0});
    hitTimer += dt;
}

void EnemyController::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    // A destroyed bullet can still report touches until it is really gone. Skipping one already
    // marked makes each bullet cost health once.
    if (!o.CompareTag(tags::kBullet) || o.IsPendingDestroy()) return;
    TakeDamage();
    world().Destroy(&o);
    if (pS) pS->Play();
}

void EnemyController::TakeDamage() {
    health -= kBulletDamage;
    // From 100 health the tenth bullet leaves 0 and kills. The died check keeps a later hit from
    // scheduling a second removal.
    if (health < 1.0f && !died) Die();
    if (!anim) return;
    // A nonzero "Hit" means a reaction is still running. A new variant, 1 or 2, is drawn only
    // after ResetHit has put it back to 0.
    if (anim->GetInteger("Hit") == 0) {
        anim->SetInteger("Hit", Random::Range(1, 2));
        Invoke(&EnemyController::ResetHit, kHitReset);
    }
    // The timer starts at 0, so a hit in the enemy's first second does not set off "GotHit".
    if (hitTimer > kGotHitEvery) {
        anim->SetTrigger("GotHit");
        hitTimer = 0.0f;
    }
}

void EnemyController::Die() {
    died = true;
    if (anim) anim->SetBool("Died", true);
    // The box goes off so that it takes no more bullets, and the agent so that it does not hold
    // the body at mesh height while OnFrame sinks it.
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (agent) agent->SetEnabled(false);
    Invoke(&EnemyController::Remove, kRemoveAfter);
}

void EnemyController::ResetHit() {
    if (anim) anim->SetInteger("Hit", 0);
}

void EnemyController::Remove() {
    world().Destroy(&gameObject());
}

}  // namespace dw
