// Scales the body's angular velocity back to the cap.
#include "content/world/SpinLimit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace dw {

void SpinLimit::OnCreate() {
    body_ = GetComponent<Rigidbody>();
}

void SpinLimit::OnPhysicsStep() {
    if (!body_ || body_->IsKinematic()) return;
    const Vec3 w = body_->AngularVelocity();
    const float speed = glm::length(w);
    if (speed > maxAngularSpeed) body_->SetAngularVelocity(w * (maxAngularSpeed / speed));
}

}  // namespace dw
