// Aim assist: the nearest living enemy in the cone wins; the enemies come from one overlap query.
#include "player/AimAssist.h"

#include <cmath>

#include "enemies/Dog.h"
#include "enemies/DroneControl.h"
#include "enemies/RagZomControl.h"
#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace dw {

namespace {
// The difference of two headings, folded into -180..180.
float YawDelta(float a, float b) {
    // fmod leaves a value between -360 and 360, so one correction is enough: headings 170 and -170
    // differ by 340, which folds to -20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

float AimAssist::Yaw(const Vec3& from, float aimYaw, float coneDeg, const Target* targets, size_t count) {
    // Written as a negated test so that a NaN cone also returns the stick's heading unchanged.
    if (!(coneDeg > 0.0f) || !targets) return aimYaw;
    // A negative best means no target has been accepted yet; a squared distance can't be negative.
    float best = -1.0f, bestYaw = aimYaw;
    for (size_t i = 0; i < count; ++i) {
        const Target& t = targets[i];
        if (!t.alive) continue;
        // Height is ignored: both distance and heading are measured on the ground plane.
        const float dx = t.position.x - from.x, dz = t.position.z - from.z;
        const float dist2 = dx * dx + dz * dz;
        if (dist2 < 1e-6f) continue;  // standing on the hero: no heading
        // x goes first, so the angle counts from +z toward +x: dx 3, dz 0 gives 90 degrees.
        const float yaw = std::atan2(dx, dz) * kRadToDeg;
        if (std::fabs(YawDelta(yaw, aimYaw)) > coneDeg) continue;
        // Squared distances sort like real ones, so no root is needed. On a tie the earlier target
        // stays.
        if (best < 0.0f || dist2 < best) {
            best = dist2;
            bestYaw = yaw;
        }
    }
    return bestYaw;
}

void AimAssist::Gather(const Vec3& from, std::vector<Collider*>& scratch, std::vector<Target>& out) {
    out.clear();
    // The mask admits only colliders on the zombie layer; the tags below then tell the kinds
    // apart.
    Physics::OverlapSphere(from, kReach, scratch, Physics::LayerBit(layers::kZombie), true);
    for (Collider* c : scratch) {
        GameObject& o = c->gameObject();
        bool alive = false;
        if (o.CompareTag(tags::kZombie)) {
            const RagZomControl* z = o.GetComponent<RagZomControl>();
            // A tagged object without its control component is still listed, but as not alive, so
            // Yaw skips it.
            alive = z && !z->isDead;
        } else if (o.CompareTag(tags::kDog)) {
            const Dog* d = o.GetComponent<Dog>();
            alive = d && !d->isDead;
        } else if (o.CompareTag(tags::kDrone)) {
            const DroneControl* d = o.GetComponent<DroneControl>();
            alive = d && !d->isDead;
        } else {
            continue;
        }
        out.push_back({o.transform().Position(), alive});
    }
}

}  // namespace dw
