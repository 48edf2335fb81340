// The static physics facade forwards to the current world's physics system.
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace dw {

namespace {
// Calls find the current world's physics system through Current and forward to it. Without a world
// or a system they fall back to plain answers: default gravity, no ignored layers, no hits, or an
// unobstructed move. A missing world is silent, while a world without a system logs a warning once
// per process, because the flag is static. Sphere and ray queries check their numbers before they
// reach the system.
PhysicsSystem* Current() {
    if (!World::HasCurrent()) return nullptr;
    PhysicsSystem* s = PhysicsSystem::Of(World::Current());
    static bool warned = false;
    if (!s && !warned) {
        warned = true;
        Log::Warn("no physics system is installed; physics queries find nothing");
    }
    return s;
}
}  // namespace

Vec3 Physics::Gravity() {
    PhysicsSystem* s = Current();
    return s ? s->Gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vec3& g) {
    if (PhysicsSystem* s = Current()) s->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsSystem* s = Current()) s->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = Current();
    return s && s->GetIgnoreLayerCollision(a, b);
}

int Physics::OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                           bool hitTriggers) {
    // Cleared ahead of the checks, so a rejected call or a missing system leaves an empty list and
    // not the previous results.
    out.clear();
    DW_GUARD(IsFinite(centre) && std::isfinite(radius), "an overlap sphere must be finite", 0);
    PhysicsSystem* s = Current();
    return s ? s->OverlapSphere(centre, radius, out, layerMask, hitTriggers) : 0;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      bool hitTriggers) {
    // Only NaN is refused as a distance, so an infinite maxDistance passes this check.
    DW_GUARD(IsFinite(ray.origin) && IsFinite(ray.direction) && !std::isnan(maxDistance),
             "a ray needs a finite origin and direction and a distance", false);
    PhysicsSystem* s = Current();
    return s && s->Raycast(ray, maxDistance, hit, layerMask, hitTriggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, bool hitTriggers) {
    const float len = glm::length(direction);
    // A direction too short to normalise is a miss and leaves hit untouched. Otherwise (0, 0, 5)
    // becomes (0, 0, 1), which keeps distances along the ray in metres. A NaN length passes this
    // test but is caught by the finite check in the other overload.
    if (len < 1e-9f) return false;
    return Raycast(Ray{origin, direction / len}, hit, maxDistance, layerMask, hitTriggers);
}

Vec3 Physics::MoveCharacter(const CapsuleCollider& capsule, const Vec3& from, const Vec3& delta) {
    PhysicsSystem* s = Current();
    return s ? s->MoveCharacter(capsule, from, delta) : from + delta;
}

}  // namespace dw
