// Moves the blast light to each meteor that has just landed and switches it on for one flash.
#include "content/scenes/Map8MeteorFlash.h"

#include "platform/core/Transform.h"

namespace dw {

void Map8MeteorFlash::OnFirstFrame() {
    falling_.assign(meteors.size(), false);
}

void Map8MeteorFlash::OnFrame() {
    for (size_t i = 0; i < meteors.size() && i < falling_.size(); ++i) {
        const GameObject* m = meteors[i].Get();
        const bool now = m && m->ActiveSelf();
        if (falling_[i] && !now) {
            if (GameObject* f = flash.Get()) {
                // Switched off and on again: each impact is a flash of its own.
                f->SetActive(false);
                f->transform().SetPosition(m->transform().Position() + Vec3(0, kFlashHeight, 0));
                f->SetActive(true);
            }
        }
        falling_[i] = now;
    }
}

}  // namespace dw
