// The backend-independent part of the physics system: installation and the layer matrix.
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace dw {

// Install returns the world's existing system or adds the backend's, so repeated calls share one.
// The layer matrix holds a 32-bit mask per layer and is kept symmetric, so a pair gives the same
// answer in either order. The static accessors open the components' private slots to backend
// classes: Collider and Joint befriend this base, and friendship is not inherited by classes
// derived from it.
PhysicsSystem& PhysicsSystem::Install(World& world) {
    if (PhysicsSystem* s = world.GetSystem<PhysicsSystem>()) return *s;
    return *world.AddSystem(CreatePhysicsSystem());
}

PhysicsSystem* PhysicsSystem::Of(World& world) {
    return world.GetSystem<PhysicsSystem>();
}

PhysicsSystem::PhysicsSystem() {
    for (uint32_t& m : layerMasks_) m = kAllLayers;
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers outside 0 to 31 are ignored, since they would index past the array and make the
    // shifts below undefined.
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    // For layers 3 and 5, ba is 0x08 and bb is 0x20: entry 3 changes bit 5 and entry 5 changes bit
    // 3. With a equal to b, the same bit is simply written twice.
    const uint32_t ba = 1u << a, bb = 1u << b;
    if (ignore) {
        layerMasks_[a] &= ~bb;
        layerMasks_[b] &= ~ba;
    } else {
        layerMasks_[a] |= bb;
        layerMasks_[b] |= ba;
    }
    LayerMatrixChanged();
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersCollide(a, b);
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
    // A layer outside the matrix counts as colliding, so GetIgnoreLayerCollision reports false for
    // it.
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return true;
    // If layer 3 ignores only layer 5, its mask is 0xffffffdf; shifted right by 5 it ends in a 0
    // bit, giving false.
    return (layerMasks_[a] >> b) & 1u;
}

void*& PhysicsSystem::Handle(Collider& c) {
    return c.handle_;
}
void*& PhysicsSystem::Handle(Rigidbody& b) {
    return b.handle_;
}
void*& PhysicsSystem::Handle(Joint& j) {
    return j.handle_;
}
// The const overloads return the pointer by value, so the slot itself cannot be replaced through
// them.
void* PhysicsSystem::Handle(const Collider& c) {
    return c.handle_;
}
void* PhysicsSystem::Handle(const Rigidbody& b) {
    return b.handle_;
}
void*& PhysicsSystem::Parked(Collider& c) {
    return c.parked_;
}
void*& PhysicsSystem::Parked(Rigidbody& b) {
    return b.parked_;
}
void*& PhysicsSystem::Parked(Joint& j) {
    return j.parked_;
}
void PhysicsSystem::SetAttached(Collider& c, Rigidbody* b) {
    c.attached_ = b;
}
PhysicsSystem*& PhysicsSystem::SystemSlot(Collider& c) {
    return c.system_;
}
PhysicsSystem*& PhysicsSystem::SystemSlot(Rigidbody& b) {
    return b.system_;
}
PhysicsSystem*& PhysicsSystem::SystemSlot(Joint& j) {
    return j.system_;
}
Vec3 PhysicsSystem::TakePendingVelocity(Rigidbody& b, bool angular) {
    Vec3& v = angular ? b.angularVelocity_ : b.velocity_;
    // v refers to the body's own field, so the value is copied before the reset. A second take
    // returns zero, which keeps one stored velocity from being applied twice.
    const Vec3 taken = v;
    v = Vec3(0);
    return taken;
}

}  // namespace dw
