// Keeps the hero's left hand on the weapon's grip, and lets it go for a while when asked.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Animator;
class Collider;
class Transform;

class IKHandler : public Behaviour {
public:
    static constexpr const char* kGripName = "WPNLHandIk";  // the grip point on every weapon
    static constexpr float kZombieRelease = 0.7f;           // seconds a zombie's touch frees the hand

    Animator* anim = nullptr;  // the hero's own
    float ikWeight = 1.0f;     // weight of the left-hand goal, 0..1
    Ref<Transform> leftHand;   // the weapon's grip point
    bool setIk = false;        // the weight is easing back toward 1

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnIKPass() override;
    void OnTriggerEnter(Collider& other) override;

    // Releases the left hand for `delay` seconds.
    void FreeIK(float delay);
    void IKWeightSet();
};

}  // namespace dw
