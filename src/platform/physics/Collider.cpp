// Collider registration with the physics system follows the component's active-and-enabled state.
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"

namespace dw {

namespace {
// Setters store their value and report it through ShapeChanged, while activation looks up the
// world's physics system and hands the collider over. handle_ marks a collider in the world and
// parked_ one whose record is kept outside it; with neither set, there is no record to update or
// release.
uint32_t gNextSerial = 1;
}

Collider::Collider(ColliderShape shape) : shape_(shape), serial_(gNextSerial++) {}

Collider::~Collider() {
    if (system_ && (handle_ || parked_)) system_->ReleaseCollider(*this);
}

void Collider::SetCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // A parked record is reused on re-entry, so it has to hear of shape changes made while the
    // collider is out of the world.
    if (system_ && (handle_ || parked_)) system_->ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!system_ || !handle_) return nullptr;
    // attached_ is filled in by the backend, so pending structure is built before it is read.
    system_->Flush();
    return attached_;
}

void Collider::OnActivate() {
    if (handle_) return;
    system_ = PhysicsSystem::Of(world());
    if (system_) system_->AddCollider(*this);
}

void Collider::OnDeactivate() {
    if (system_ && handle_) system_->RemoveCollider(*this);
}

}  // namespace dw
