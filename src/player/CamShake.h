// Jitters the main camera's local position for a while when asked (shots, explosions).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

class Transform;

class CamShake : public Behaviour {
public:
    Transform* camTransform = nullptr;  // designer; its own transform when unset
    float shakeDuration = 0.0f;         // seconds of shaking left
    float shakeAmount = 0.7f;           // radius of the jitter
    float decreaseFactor = 1.0f;        // rate at which shakeDuration runs down
    Vec3 originalPos{0, 0, 0};          // rest local position

    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;
    // A new shake replaces a running one.
    void ShakeCamera(float amount, float duration);
};

}  // namespace dw
