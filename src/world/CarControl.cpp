#include "world/CarControl.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace dw {

void CarControl::OnFirstFrame() {
    rig = gameObject().GetComponent<Rigidbody>();
    InvokeRepeating(&CarControl::ChangeDir, kTurnSeconds, kTurnSeconds);
}

void CarControl::OnFrame() {
    const float dt = Time::DeltaTime();
    if (Rigidbody* r = rig.Get()) {
        const Vec3 from = pending_ ? target_ : r->Position();
        target_ = from - (r->Rotation() * kForward) * (speed * dt);
        pending_ = true;
        r->MovePosition(target_);
    } else {
        transform().Translate(-transform().Forward() * (speed * dt));
    }
}

void CarControl::OnPhysicsStep() {
    // This step carries the body to the last target.
    pending_ = false;
}

void CarControl::ChangeDir() {
    Vec3 e = transform().EulerAngles();
    // Read back from a rotation the heading is 0 only to within rounding; 359.99 counts as 0 too.
    const float y = std::fmod(std::fmod(e.y, 360.0f) + 360.0f, 360.0f);
    e.y = (y < 0.5f || y > 359.5f) ? 180.0f : 0.0f;
    const Quat q = EulerToQuat(e);
    transform().SetRotation(q);
    if (Rigidbody* r = rig.Get()) r->MoveRotation(q);
}

}  // namespace dw
