#include "world/TennisMachine.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"

namespace dw {

void TennisMachine::OnFirstFrame() {
    aud = gameObject().GetComponent<AudioSource>();
    InvokeRepeating(&TennisMachine::ShootBall, kRate, kRate);
}

void TennisMachine::ShootBall() {
    if (ball.empty()) return;
    if (r < 0 || r >= static_cast<int>(ball.size())) r = 0;
    const Transform* muzzle = Spawn.Get();
    if (Rigidbody* b = ball[static_cast<size_t>(r)].Get(); b && muzzle) {
        // A ball waiting in the hopper is switched on as it is shot.
        if (!b->gameObject().ActiveSelf()) b->gameObject().SetActive(true);
        b->transform().SetPositionAndRotation(muzzle->Position(), muzzle->Rotation());
        // Each shot starts from rest, so it flies the same whatever the ball was doing.
        b->SetVelocity({0, 0, 0});
        b->SetAngularVelocity({0, 0, 0});
        b->AddForce(muzzle->Forward() * kLaunchImpulse, ForceMode::Impulse);
        b->AddTorque(kForward * kSpinImpulse, ForceMode::Impulse);
        // The angular impulse on a small ball is an enormous spin; the solver is kept stable by
        // limiting what the ball keeps of it.
        const Vec3 w = b->AngularVelocity();
        const float spin = glm::length(w);
        if (spin > kMaxSpin) b->SetAngularVelocity(w * (kMaxSpin / spin));
    }
    r = (r + 1) % static_cast<int>(ball.size());
    if (AudioSource* a = aud.Get()) a->Play();
}

}  // namespace dw
