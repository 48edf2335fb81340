/*
 * Reuses a fixed set of meteor objects: a repeating timer calls Drop, and an object can fall again
 * once something has switched it off.
 */
#include "content/world/MeteorShower.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace dw {

void MeteorShower::OnFirstFrame() {
    // Without a positive interval no timer starts.
    if (interval > 0.0f) InvokeRepeating(&MeteorShower::Drop, interval, interval);
}

void MeteorShower::Drop() {
    // If all are still falling, this drop is skipped.
    for (const Ref<GameObject>& ref : meteors) {
        GameObject* m = ref.Get();
        if (!m || m->ActiveSelf()) continue;
        const Vec3 at{centre.x + Random::Range(-halfSize.x, halfSize.x), centre.y,
                      centre.z + Random::Range(-halfSize.y, halfSize.y)};
        // Turned about the vertical only: the marker stays flat on the ground.
        const Quat turn = EulerToQuat({0.0f, Random::Range(0.0f, 360.0f), 0.0f});
        // The turn goes in front, about the world's vertical, so the meteor's own tilt is kept.
        m->transform().SetPositionAndRotation(at, turn * m->transform().Rotation());
        m->SetActive(true);
        return;
    }
}

}  // namespace dw
