// Joint registration with the physics system follows the component's active-and-enabled state.
#include "platform/physics/Joint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"

namespace dw {

Joint::~Joint() {
    if (system_ && (handle_ || parked_)) system_->ReleaseJoint(*this);
}

void Joint::OnActivate() {
    if (handle_) return;
    system_ = PhysicsSystem::Of(world());
    if (system_) system_->AddJoint(*this);
}

void Joint::OnDeactivate() {
    if (system_ && handle_) system_->RemoveJoint(*this);
}

}  // namespace dw
