// Scales the body's angular velocity back to the cap.
#include "content/world/SpinLimit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace dw {

void SpinLimit::OnPhysicsStep() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || body->IsKinematic()) return;
    const Vec3 w = body->AngularVelocity();
    const float speed = glm::length(w);
    if (speed > maxAngularSpeed) body->SetAngularVelocity(w * (maxAngularSpeed / speed));
}

}  // namespace dw
