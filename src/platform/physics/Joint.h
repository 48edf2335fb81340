// Base of the joints that tie a body to another (ragdoll bones): anchor, axis and the partner body.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace dw {

class PhysicsSystem;

enum class JointKind { ConeTwist, Hinge };

// Lives on an object with a Rigidbody. The joint is made when both bodies are first in the world,
// from their poses at that moment; its limits are read whenever it enters the world. The two bodies
// never collide with each other while it exists. Without a connected body the joint ties the body to
// the world. A joint switched off (or whose bodies left) keeps its frames and comes back with them.
class Joint : public Component {
public:
    explicit Joint(JointKind kind) : kind_(kind) {}
    ~Joint() override;

    JointKind Kind() const { return kind_; }

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0, 0, 0};  // pivot in this object's local space
    Vec3 axis{1, 0, 0};    // twist axis (cone-twist) or hinge axis, local

    bool IsRegistered() const { return handle_ != nullptr; }

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsSystem;
    JointKind kind_;
    PhysicsSystem* system_ = nullptr;
    void* handle_ = nullptr;  // the backend's record while in the world
    void* parked_ = nullptr;  // the same record kept while out of it, until destruction
};

}  // namespace dw
