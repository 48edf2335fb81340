// Base of every collider: shape offset, trigger flag and the link to the physics system.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dw {

class PhysicsSystem;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

// A collider belongs to the nearest Rigidbody on its object or an ancestor (several colliders, also
// on child objects, make one compound body); without one it is static. The enabled flag and the
// object's active flag put it in and out of the physics world. Sizes are scaled by the object's
// world scale when the collider is (re)built.
class Collider : public Component {
public:
    explicit Collider(ColliderShape shape);
    ~Collider() override;

    ColliderShape Shape() const { return shape_; }

    // Offset of the shape in the object's local space (scaled with the object).
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& c);
    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes anything.
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body this collider moves with, or null for a static collider (or one not in the world).
    Rigidbody* AttachedRigidbody() const;
    // Creation order of colliders; overlap queries list their results in this order.
    uint32_t Serial() const { return serial_; }
    // In the physics world right now.
    bool IsRegistered() const { return handle_ != nullptr; }

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    // A shape parameter changed: the physics world rebuilds this collider.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    ColliderShape shape_;
    Vec3 center_{0, 0, 0};
    bool isTrigger_ = false;
    uint32_t serial_;
    PhysicsSystem* system_ = nullptr;  // set once registered
    void* handle_ = nullptr;           // the backend's record while in the world
    void* parked_ = nullptr;           // the same record kept while out of it, until destruction
    Rigidbody* attached_ = nullptr;    // resolved by the backend
};

}  // namespace dw
