// The dog's chase, bite, hits and death.
#include "enemies/Dog.h"

#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/render/ParticleSystem.h"
#include "player/Bull.h"
#include "player/FollowCam.h"

namespace dw {

void Dog::OnCreate() {
    myCollider = GetComponent<CapsuleCollider>();
    aud = GetComponent<AudioSource>();
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animator>();
    // The hero is looked up once, here. If no tagged object exists yet, ChasePlayer has no target
    // and sends no path requests.
    if (GameObject* p = world().FindWithTag(tags::kPlayer)) player = &p->transform();
}

// Refills health and switches back on what Die switched off, so an activation after a death starts
// with a living dog.
void Dog::OnActivate() {
    health = startHealth;
    isDead = false;
    if (myCollider && !myCollider->IsEnabled()) myCollider->SetEnabled(true);
    if (agent && !agent->IsEnabled()) agent->SetEnabled(true);
    InvokeRepeating(&Dog::ChasePlayer, kFirstChase, kChaseEvery);
}

void Dog::OnDeactivate() {
    // Without a method named, this drops both the repeating chase and a pending DieNow.
    CancelInvoke();
}

void Dog::ChasePlayer() {
    Transform* p = player.Get();
    if (agent && p) agent->SetDestination(p->Position());
}

void Dog::OnContactBegin(const Contact& c) {
    if (!c.gameObject) return;
    if (c.gameObject->CompareTag(tags::kBullet)) {
        if (const Bull* b = c.gameObject->GetComponent<Bull>()) TakeDamage(b->bullDamage);
    } else if (c.gameObject->CompareTag(tags::kPlayer)) {
        if (anim) anim->SetTrigger("Attack");
        if (aud) aud->Play();
    }
}

void Dog::TakeDamage(int damage_) {
    // The collider goes off at death, so nothing reaches a dead dog through physics; a direct call
    // on a dying dog must not count its death twice either.
    if (isDead) return;
    health -= damage_;
    if (bloodHit) bloodHit->Play();
    // The comparison is strict: from 200 health, four hits of 50 leave exactly 0 and the dog still
    // runs; the next hit of 1 or more kills it.
    if (health < 0) Die();
}

void Dog::Die() {
    // Die can also be called directly, so it keeps its own guard; a second run would schedule
    // DieNow again and repeat the death effects.
    if (isDead) return;
    isDead = true;
    if (myCollider) myCollider->SetEnabled(false);
    if (agent) agent->SetEnabled(false);
    // ChasePlayer does not check whether the agent is enabled, so the repeating call has to end
    // here, not 2 s later with the object.
    CancelInvoke(&Dog::ChasePlayer);
    Invoke(&Dog::DieNow, kDyingTime);
    if (anim) anim->SetTrigger("Die");
    if (FollowCam* cam = FollowCam::folCam.Get()) cam->DogPs(transform().Position());
}

void Dog::DieNow() {
    gameObject().SetActive(false);
}

}  // namespace dw
