// The character move of the Bullet physics system: a capsule swept against static solids, sliding
// along what it touches.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/bullet/BulletPhysicsShared.h"
#include "platform/backend/bullet/BulletPhysicsSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"

namespace dw {

using namespace bullet;

// Moves a capsule through the static world and returns where its object should end up, without
// touching the transform. After Flush() it builds a scaled Bullet capsule on the stack, then
// sweeps it along the remaining motion; the callback decides which hits count. Each hit stops the
// capsule just short of the surface and turns what is left into a slide, which the next pass
// sweeps.
Vec3 BulletPhysicsSystem::MoveCharacter(const CapsuleCollider& capsule, const Vec3& from, const Vec3& delta) {
    Flush();
    const Transform& t = capsule.transform();
    const Vec3 scale = t.LossyScale();
    const int a = std::clamp(static_cast<int>(capsule.Direction()), 0, 2);
    const float r = std::max(capsule.Radius() * MaxAbs(scale[(a + 1) % 3], scale[(a + 2) % 3]), 0.01f);
    // Bullet takes the length between the cap centres, not the full height: height 2 at scale 1
    // with r 0.5 gives 1. A capsule shorter than its diameter becomes a sphere.
    const float cyl = std::max(capsule.Height() * std::fabs(scale[a]) - 2 * r, 0.0f);
    // On the stack: a swept move runs every frame and must not allocate.
    btCapsuleShapeX alongX(r, cyl);
    btCapsuleShape alongY(r, cyl);
    btCapsuleShapeZ alongZ(r, cyl);
    btConvexShape* shape = a == 0   ? static_cast<btConvexShape*>(&alongX)
                           : a == 2 ? static_cast<btConvexShape*>(&alongZ)
                                    : &alongY;
    const Quat rot = t.Rotation();
    const Vec3 offset = rot * (capsule.Center() * scale);
    const int layer = capsule.gameObject().layer;

    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        Callback() : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}
        const PhysicsSystem* system = nullptr;
        int layer = 0;
        btVector3 dir;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ObjectInfo* info = InfoOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            // Static solid colliders only: bodies and triggers never block the character.
            return info && !info->body && info->collider && !info->collider->comp->IsTrigger() &&
                   system->LayersCollide(layer, info->layer);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            btVector3 n = normalInWorld
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Returning the unchanged fraction drops this hit and lets the sweep go on. Otherwise
            // a capsule resting against a wall could not leave it or slide along it.
            if (n.dot(dir) >= -1e-3f) return m_closestHitFraction;  // moving away or along: no block
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        }
    };

    Vec3 pos = from + offset;
    Vec3 remaining = delta;
    // Motion still left after four sweeps is dropped, which bounds the work in tight corners.
    for (int iter = 0; iter < 4; ++iter) {
        const float len = glm::length(remaining);
        if (len < 1e-6f) break;
        const Vec3 dir = remaining / len;
        Callback cb;
        cb.system = this;
        cb.layer = layer;
        cb.dir = ToBt(dir);
        const btTransform t0 = ToBt(pos, rot), t1 = ToBt(pos + remaining, rot);
        world_->convexSweepTest(shape, t0, t1, cb, 0.0f);
        if (!cb.hasHit()) {
            pos += remaining;
            break;
        }
        const float f = cb.m_closestHitFraction;
        pos += dir * std::max(0.0f, f * len - kSkin);
        Vec3 n = FromBt(cb.m_hitNormalWorld);
        // With no usable normal, -dir makes the slide below cancel the rest, so the move ends
        // here.
        n = glm::length(n) > 1e-6f ? glm::normalize(n) : -dir;
        Vec3 rest = remaining * (1.0f - f);
        // For example, rest (1, -1, 0) on a floor with normal (0, 1, 0) becomes (1, 0, 0).
        rest -= n * glm::dot(rest, n);  // slide along the surface
        remaining = rest;
    }
    return pos - offset;
}

}  // namespace dw
