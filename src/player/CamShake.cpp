// Camera jitter around its rest position, held at rest while no shake runs.
#include "player/CamShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace dw {

void CamShake::OnCreate() {
    // OnActivate reads the rest position from this transform, so it has to be set by then.
    if (!camTransform) camTransform = &transform();
}

void CamShake::OnActivate() {
    if (camTransform) originalPos = camTransform->LocalPosition();
}

void CamShake::OnFrame() {
    if (!camTransform) return;
    if (shakeDuration > 0.0f) {
        // Each offset starts from the rest position, not the last jittered one, so the camera
        // can't drift away.
        camTransform->SetLocalPosition(originalPos + Random::InsideUnitSphere() * shakeAmount);
        // With a decreaseFactor of 2, a duration of 0.5 lasts 0.25 s.
        shakeDuration -= Time::DeltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0.0f;
        camTransform->SetLocalPosition(originalPos);
    }
}

void CamShake::ShakeCamera(float amount, float duration) {
    shakeDuration = duration;
    shakeAmount = amount;
}

}  // namespace dw
