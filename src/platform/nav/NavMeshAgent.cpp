// Agent registration follows the component's active-and-enabled state; steering is the system's.
#include "platform/nav/NavMeshAgent.h"

#include <limits>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavSystem.h"

namespace dw {

// Ties a component's lifetime to the navigation system: activation finds the world's system and
// registers, deactivation and destruction unregister. Movement requests are passed on only while
// registered, and the destination is also remembered here.
NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    // The system must not keep a reference to a destroyed agent; the flag avoids a second removal
    // after OnDeactivate.
    if (system_ && registered_) system_->RemoveAgent(*this);
}

void NavMeshAgent::OnActivate() {
    if (registered_) return;
    system_ = NavSystem::Of(world());
    if (system_) system_->AddAgent(*this);
}

void NavMeshAgent::OnDeactivate() {
    if (system_ && registered_) system_->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    DW_GUARD(IsFinite(target), "an agent's destination must be finite", false);
    // Stored before the system is asked, so HasPath() is true even when this call returns false.
    destination_ = target;
    hasDestination_ = true;
    return system_ && registered_ && system_->AgentDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (system_ && registered_) system_->AgentResetPath(*this);
}

Vec3 NavMeshAgent::Velocity() const {
    // Tests the slot, not registration, because an agent waiting for a mesh is registered but has
    // no crowd entry.
    return system_ && slot_ >= 0 ? system_->AgentVelocity(*this) : Vec3(0);
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasDestination_) return std::numeric_limits<float>::infinity();
    return Distance(transform().Position(), destination_);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!system_ || !registered_) {
        // Outside the system the object is placed exactly at the point, without snapping, and the
        // result is false.
        transform().SetPosition(position);
        return false;
    }
    return system_->AgentWarp(*this, position);
}

}  // namespace dw
