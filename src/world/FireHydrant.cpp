/*
 * Looks up its effect and sound once, then replays both on each bullet contact.
 */
#include "world/FireHydrant.h"

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Contact.h"

namespace dw {

void FireHydrant::OnFirstFrame() {
    ps = gameObject().GetComponentInChildren<ParticleSystem>(true);
    // A sound source that is already set is kept; the own one is only the fallback.
    if (!aud) aud = gameObject().GetComponent<AudioSource>();
}

void FireHydrant::OnContactBegin(const Contact& c) {
    if (!c.gameObject || !c.CompareTag(tags::kBullet)) return;
    if (ParticleSystem* p = ps.Get()) p->Play();
    if (AudioSource* a = aud.Get()) a->Play();
}

}  // namespace dw
