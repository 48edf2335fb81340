// The aim object follows the hero's heading.
#include "player/AimPointer.h"

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace dw {

void AimPointer::OnFrame() {
    if (!hero) {
        if (GameObject* h = world().FindWithTag(tags::kPlayer)) hero = &h->transform();
    }
    const Transform* h = hero.Get();
    if (!h) return;
    transform().SetEulerAngles({0, h->EulerAngles().y, 0});
}

}  // namespace dw
