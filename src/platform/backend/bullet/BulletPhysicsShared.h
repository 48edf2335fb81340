// What the parts of the Bullet physics system share: tuning constants, lookups from Bullet's objects
// back to the engine's colliders, the broadphase pair filter and the joint record.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/backend/bullet/BulletConvert.h"
#include "platform/backend/bullet/BulletPhysicsSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/SphereCollider.h"

namespace dw::bullet {

using ObjectInfo = BulletPhysicsSystem::ObjectInfo;

inline constexpr float kContactSlop = 0.005f;  // metres of separation still counted as touching
inline constexpr float kSkin = 0.01f;          // gap the character move keeps from walls
inline constexpr float kSleepAfter = 0.5f;     // seconds at rest before a body sleeps

inline float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// World position, rotation and scale (the transform keeps them cached while nothing above it moves).
inline void WorldPose(const Transform& t, Vec3& pos, Quat& rot, Vec3* scale = nullptr) {
    pos = t.Position();
    rot = t.Rotation();
    if (scale) *scale = t.LossyScale();
}

inline const ObjectInfo* InfoOf(const btCollisionObject* o) {
    return static_cast<const ObjectInfo*>(o->getUserPointer());
}

inline float Volume(const Collider& c, const Vec3& s) {
    switch (c.Shape()) {
        case ColliderShape::Box: {
            const Vec3 e = static_cast<const BoxCollider&>(c).Size() * glm::abs(s);
            return e.x * e.y * e.z;
        }
        case ColliderShape::Sphere: {
            const float r = static_cast<const SphereCollider&>(c).Radius() *
                            std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            return 4.18879f * r * r * r;
        }
        case ColliderShape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            const int a = k.Direction();
            const float r = k.Radius() * MaxAbs(s[(a + 1) % 3], s[(a + 2) % 3]);
            const float h = std::max(k.Height() * std::fabs(s[a]) - 2 * r, 0.0f);
            return 3.14159f * r * r * h + 4.18879f * r * r * r;
        }
        case ColliderShape::Mesh:
            return 0.0f;
    }
    return 0.0f;
}

// The filter between broadphase pairs: layers, no static pairs, no pairs inside one body.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsSystem* system;
    explicit PairFilter(const PhysicsSystem* s) : system(s) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        const ObjectInfo* a = InfoOf(o0);
        const ObjectInfo* b = InfoOf(o1);
        if (!a || !b) return true;  // query objects
        if (!a->body && !b->body) return false;
        if (a->body && a->body == b->body) return false;
        if (a->body && b->body && a->body->skeleton != 0 && a->body->skeleton == b->body->skeleton)
            return false;
        if (!system->LayersCollide(a->layer, b->layer)) return false;
        // Without a dynamic side a pair only matters for its events: with nobody to hear them
        // (animated ragdoll bones against each other or the city) it is skipped entirely.
        const bool aDynamic = a->body && !a->body->kinematic, bDynamic = b->body && !b->body->kinematic;
        if (!aDynamic && !bDynamic) return HasListener(*a) || HasListener(*b);
        return true;
    }
    static bool ObjectListens(const GameObject& o) {
        for (const auto& c : o.Components()) {
            if (ComponentCast<Behaviour>(c.get())) return true;
        }
        return false;
    }
    // Asked per overlap per step, so the answer is kept until the body's shape is rebuilt.
    static bool HasListener(const BulletPhysicsSystem::ObjectInfo& info) {
        if (info.listens < 0) info.listens = ComputeListener(info) ? 1 : 0;
        return info.listens != 0;
    }
    static bool ComputeListener(const BulletPhysicsSystem::ObjectInfo& info) {
        if (info.collider && ObjectListens(info.collider->comp->gameObject())) return true;
        if (!info.body) return false;
        if (ObjectListens(info.body->comp->gameObject())) return true;
        for (const BulletPhysicsSystem::Shape* s : info.body->solids) {
            if (ObjectListens(s->comp->gameObject())) return true;
        }
        return false;
    }
};

// Does a query consider this object? Layer mask and trigger flag.
inline bool QueryAccepts(const btCollisionObject* o, uint32_t mask, bool triggers) {
    const ObjectInfo* info = InfoOf(o);
    if (!info) return false;
    if (info->layer >= 0 && info->layer < 32 && !((mask >> info->layer) & 1u)) return false;
    if (!triggers && info->collider && info->collider->comp->IsTrigger()) return false;
    return true;
}

// The collider behind an object and a compound child index.
inline Collider* ColliderAt(const btCollisionObject* o, int child) {
    const ObjectInfo* info = InfoOf(o);
    if (!info) return nullptr;
    if (info->collider) return info->collider->comp;
    if (info->body) {
        const auto& solids = info->body->solids;
        if (solids.empty()) return nullptr;
        if (child < 0 || child >= static_cast<int>(solids.size())) child = 0;
        return solids[static_cast<size_t>(child)]->comp;
    }
    return nullptr;
}

inline BulletPhysicsSystem::Shape* ShapeAt(const btCollisionObject* o, int child) {
    const ObjectInfo* info = InfoOf(o);
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    if (info->body && !info->body->solids.empty()) {
        const auto& solids = info->body->solids;
        if (child < 0 || child >= static_cast<int>(solids.size())) child = 0;
        return solids[static_cast<size_t>(child)];
    }
    return nullptr;
}

struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject())
            rb->activate(true);
        return true;
    }
};

}  // namespace dw::bullet

namespace dw {

struct BulletPhysicsSystem::JointRec {
    Joint* comp = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;  // kept while out of the world
    Body* a = nullptr;                              // the bodies the constraint was made between
    Body* b = nullptr;
    bool inWorld = false;
    bool framesTaken = false;
    size_t index = 0;            // in parkedJoints_ while parked
    btTransform frameA, frameB;  // in the body objects' frames (before the centre-of-mass shift)
};

}  // namespace dw
