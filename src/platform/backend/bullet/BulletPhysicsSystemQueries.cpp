// Queries of the Bullet physics system: colliders overlapping a sphere and the nearest hit along a ray.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/bullet/BulletPhysicsShared.h"
#include "platform/backend/bullet/BulletPhysicsSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"

namespace dw {

using namespace bullet;

// Answers two spatial questions against the Bullet world: which colliders a sphere touches, and
// what a ray hits first. Both call Flush() before looking, filter objects by layer mask and
// trigger flag through QueryAccepts, and use ColliderAt to turn a Bullet object and child index
// back into a collider. The sphere query gathers distinct colliders ordered by serial, while the
// ray query keeps just the closest hit.
int BulletPhysicsSystem::OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                                       uint32_t layerMask, bool hitTriggers) {
    out.clear();
    Flush();
    // Written as a negation so that a NaN radius is refused too; the caller then gets the emptied
    // list.
    if (!(radius > 0.0f)) return 0;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        std::vector<Collider*>* out;
        uint32_t mask;
        bool triggers;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // A positive distance is a gap, and Bullet can report points that do not touch yet.
            if (cp.getDistance() > 1e-4f) return 0;
            // The probe may arrive on either side, so the object and its child index must both
            // come from the opposite one.
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObject* hit = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = ColliderAt(hit, firstIsProbe ? i1 : i0);
            if (!c || (!triggers && c->IsTrigger())) return 0;
            // One collider can report several contact points but is listed once.
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.out = &out;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    world_->contactTest(&probe, cb);
    // Sorting by serial makes the result independent of the order in which Bullet reports
    // contacts.
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->Serial() < y->Serial(); });
    return static_cast<int>(out.size());
}

// On false, hit is left as the caller passed it.
bool BulletPhysicsSystem::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                                  bool hitTriggers) {
    Flush();
    if (!(maxDistance > 0.0f)) return false;
    const Vec3 dir = glm::length(ray.direction) > 1e-9f ? glm::normalize(ray.direction) : kForward;
    // The cap keeps the end point finite: an infinite distance times a zero direction component
    // would give NaN.
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * std::min(maxDistance, 1e7f));
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
        uint32_t mask = 0;
        bool triggers = true;
        int child = -1;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return QueryAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // This must run before the base call, which lowers m_closestHitFraction to this hit's
            // fraction and would make the test fail. For a compound, Bullet passes the child index
            // in m_triangleIndex.
            if (r.m_hitFraction < m_closestHitFraction)
                child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
    } cb(from, to);
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = ColliderAt(cb.m_collisionObject, cb.child);
    if (!c) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = glm::length(hit.point - ray.origin);
    hit.collider = c;
    hit.rigidbody = ShapeOf(*c) && ShapeOf(*c)->body ? ShapeOf(*c)->body->comp : nullptr;
    hit.gameObject = &c->gameObject();
    return true;
}

}  // namespace dw
