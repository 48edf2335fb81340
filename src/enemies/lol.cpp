// The animation volume follows the hero and switches the animators of what crosses its border.
#include "enemies/lol.h"

#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace dw {

void lol::OnFirstFrame() {
    if (GameObject* p = world().FindWithTag(tags::kPlayer)) player = &p->transform();
}

void lol::OnFrame() {
    if (const Transform* p = player.Get()) transform().SetPosition(p->Position());
}

void lol::Switch(Collider& other, bool on) {
    GameObject& o = other.gameObject();
    if (!o.CompareTag(tags::kZombie) && !o.CompareTag(tags::kDog)) return;
    if (Animator* a = o.GetComponent<Animator>()) a->SetEnabled(on);
}

void lol::OnTriggerEnter(Collider& other) {
    Switch(other, true);
}

void lol::OnTriggerExit(Collider& other) {
    Switch(other, false);
}

}  // namespace dw
