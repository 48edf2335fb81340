// The physics engine system: the world the bodies, colliders and joints live in, its step and queries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/render/Ray.h"

namespace dw {

class CapsuleCollider;
class Collider;
class Joint;
class Rigidbody;
class World;
struct RaycastHit;

// Per fixed step: kinematic bodies take their transforms' poses (or their MovePosition targets),
// the simulation advances by exactly the step, dynamic bodies write their poses to their
// transforms, then contact and trigger events are delivered. Events are reported for every pair
// of colliders where at least one side moves with a body (kinematic or dynamic), kinematic
// against kinematic and kinematic against static included.
//
// When a collider leaves the world (disabled, its object deactivated or destroyed) its open
// contacts and overlaps end at once: the other side, if it is still active and not being
// destroyed, gets OnContactEnd / OnTriggerExit right away; the leaving side gets nothing.
// While a scene is torn down no events are sent.
class PhysicsSystem : public EngineSystem {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    // The world's physics system, added on first call (tests and backends use this).
    static PhysicsSystem& Install(World& world);
    // The world's physics system, or null.
    static PhysicsSystem* Of(World& world);

    PhysicsSystem();
    ~PhysicsSystem() override;

    virtual void SetGravity(const Vec3& g) = 0;
    virtual Vec3 Gravity() const = 0;

    // Collision matrix between layers (all pairs collide by default).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const;

    // Queries; layerMask bit n selects layer n. Results include triggers when `hitTriggers`.
    // Colliders overlapping the sphere, in creation order (Collider::Serial); returns the count.
    virtual int OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                              uint32_t layerMask, bool hitTriggers) = 0;
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                         bool hitTriggers) = 0;
    // Where a capsule placed at `from` (its object's position) ends after trying to move by `delta`:
    // swept against static solid colliders of the layers it collides with, sliding along what it
    // touches (up to three slides), keeping a skin of 1 cm.
    virtual Vec3 MoveCharacter(const CapsuleCollider& capsule, const Vec3& from, const Vec3& delta) = 0;

    // Figures for reports and benchmarks.
    virtual size_t BodyCount() const = 0;
    virtual size_t ColliderCount() const = 0;
    virtual size_t ContactPairCount() const = 0;
    // Records kept for colliders, bodies and joints that are out of the world but not destroyed.
    virtual size_t ParkedCount() const = 0;

protected:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;

    // Colliders, bodies and joints enter and leave the world; structure is rebuilt lazily. A component
    // that leaves keeps its backend records (parked) and reuses them when it enters again; Release*
    // frees them when the component is destroyed.
    virtual void AddCollider(Collider& c) = 0;
    virtual void RemoveCollider(Collider& c) = 0;
    virtual void ReleaseCollider(Collider& c) = 0;
    virtual void ColliderChanged(Collider& c) = 0;  // also while parked
    virtual void AddBody(Rigidbody& b) = 0;
    virtual void RemoveBody(Rigidbody& b) = 0;
    virtual void ReleaseBody(Rigidbody& b) = 0;
    virtual void BodySettingsChanged(Rigidbody& b) = 0;  // mass, kinematic, gravity, drag
    virtual void AddJoint(Joint& j) = 0;
    virtual void RemoveJoint(Joint& j) = 0;
    virtual void ReleaseJoint(Joint& j) = 0;
    // Builds what is pending so a body, its colliders and joints exist now.
    virtual void Flush() = 0;
    virtual void LayerMatrixChanged() = 0;

    // Body operations (the body is registered).
    virtual Vec3 BodyVelocity(const Rigidbody& b, bool angular) const = 0;
    virtual void SetBodyVelocity(Rigidbody& b, const Vec3& v, bool angular) = 0;
    virtual void PushBody(Rigidbody& b, const Vec3& v, ForceMode mode, bool torque,
                          const Vec3* worldPoint) = 0;
    virtual void MoveBody(Rigidbody& b, const Vec3* position, const Quat* rotation) = 0;
    virtual bool BodyPose(const Rigidbody& b, Vec3& position, Quat& rotation, Vec3& centreOfMass) const = 0;
    virtual bool BodySleeping(const Rigidbody& b) const = 0;
    virtual void SetBodySleeping(Rigidbody& b, bool sleeping) = 0;

    // Access to the components' backend slots for implementations.
    static void*& Handle(Collider& c);
    static void*& Handle(Rigidbody& b);
    static void*& Handle(Joint& j);
    static void* Handle(const Collider& c);
    static void* Handle(const Rigidbody& b);
    static void*& Parked(Collider& c);
    static void*& Parked(Rigidbody& b);
    static void*& Parked(Joint& j);
    static void SetAttached(Collider& c, Rigidbody* b);
    static PhysicsSystem*& SystemSlot(Collider& c);
    static PhysicsSystem*& SystemSlot(Rigidbody& b);
    static PhysicsSystem*& SystemSlot(Joint& j);
    // The velocity set while the body was out of the world, reset to zero as it is taken.
    static Vec3 TakePendingVelocity(Rigidbody& b, bool angular);

private:
    uint32_t layerMasks_[kLayerCount];  // bit b of entry a: layers a and b collide
};

// Made by the physics backend.
std::unique_ptr<PhysicsSystem> CreatePhysicsSystem();

// The physics backend keeps its own heap (it does not go through operator new) and recycles the
// blocks it gives back. Fresh blocks come from `alloc` / `release` (malloc and free by default):
// set before the first physics object exists, else refused (false). Benchmarks count them this way.
bool SetPhysicsHeap(void* (*alloc)(size_t bytes), void (*release)(void* p));
// Blocks the backend asked its heap for so far, recycled or fresh.
uint64_t PhysicsHeapRequests();

}  // namespace dw
