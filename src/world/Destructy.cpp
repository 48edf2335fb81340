#include "world/Destructy.h"

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

namespace dw {

void Destructy::OnCreate() {
    rig = gameObject().GetComponent<Rigidbody>();
    aud = gameObject().GetComponent<AudioSource>();
    if (!IsTrain) HitpPs = gameObject().GetComponentInChildren<ParticleSystem>(true);
}

void Destructy::OnPhysicsStep() {
    const float step = Time::FixedDeltaTime();
    if (Rigidbody* r = rig.Get()) {
        // From the transform, which a kinematic body's moves keep up to date and which also holds a
        // placement made since the last step (a train sent back to the start of its line).
        r->MovePosition(transform().Position() + transform().Forward() * (speed * step));
    } else {
        transform().Translate(transform().Forward() * (speed * step));
    }
}

void Destructy::OnTriggerEnter(Collider& other) {
    // The end of a line may be a trigger volume, so nothing else bumps into it.
    if (IsTrain && other.gameObject().tag == tags::kRespawn) gameObject().SetActive(false);
}

void Destructy::OnContactBegin(const Contact& c) {
    if (!c.gameObject) return;
    if (IsTrain) {
        if (c.CompareTag(tags::kRespawn)) gameObject().SetActive(false);
        return;
    }
    if (!c.CompareTag(tags::kBullet)) return;
    if (ParticleSystem* ps = HitpPs.Get()) {
        ps->transform().SetPosition(c.gameObject->transform().Position());
        ps->Play();
    }
    if (AudioSource* a = aud.Get(); a && cling) a->PlayOneShot(cling);
}

}  // namespace dw
