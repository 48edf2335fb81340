// Scripted hits of the zombie preview.
#include "content/demo/ZombiePreviewDirector.h"

#include "enemies/RagZomControl.h"
#include "platform/core/GameObject.h"

namespace dw {

void ZombiePreviewDirector::OnFirstFrame() {
    Invoke(&ZombiePreviewDirector::Hit, hitAt);
    Invoke(&ZombiePreviewDirector::Kill, killAt);
}

void ZombiePreviewDirector::Hit() {
    int i = 0;
    for (RagZomControl* z : zombies) {
        // Different hits leave the bars green, amber and red along the row.
        const int damage = static_cast<int>(z->startHealth * (0.15f + 0.06f * static_cast<float>(i++ % 12)));
        z->TakeDamage(damage, z->transform().Position(), 50, 1, true);
    }
}

void ZombiePreviewDirector::Kill() {
    if (victim < 0 || victim >= static_cast<int>(zombies.size())) return;
    RagZomControl* z = zombies[static_cast<size_t>(victim)];
    z->TakeDamage(100000, z->transform().Position() + Vec3(0, 0.35f, 0.3f), 50, 2, true);
}

}  // namespace dw
