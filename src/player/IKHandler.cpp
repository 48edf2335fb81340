// Left-hand IK toward the weapon grip, released by reloads and zombie touches and eased back.
#include "player/IKHandler.h"

#include <string_view>

#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace dw {

namespace {
// The last active object named `name` in hierarchy order under `o`.
void FindLast(GameObject& o, std::string_view name, Ref<Transform>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (o.name == name) out = &o.transform();
    for (GameObject* c : o.Children()) FindLast(*c, name, out);
}
}  // namespace

void IKHandler::OnFirstFrame() {
    anim = GetComponent<Animator>();
    FindLast(gameObject(), kGripName, leftHand);
}

void IKHandler::OnFrame() {
    if (setIk) ikWeight += (1.0f - ikWeight) * Clamp01(Time::DeltaTime());
}

void IKHandler::OnIKPass() {
    Transform* grip = leftHand.Get();
    if (!anim || !grip) return;
    anim->SetIKPositionWeight(IKGoal::LeftHand, ikWeight);
    anim->SetIKRotationWeight(IKGoal::LeftHand, ikWeight);
    anim->SetIKPosition(IKGoal::LeftHand, grip->Position());
    anim->SetIKRotation(IKGoal::LeftHand, grip->Rotation());
}

void IKHandler::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag(tags::kZombie)) FreeIK(kZombieRelease);
}

void IKHandler::FreeIK(float delay) {
    ikWeight = 0.0f;
    setIk = false;
    Invoke(&IKHandler::IKWeightSet, delay);
}

void IKHandler::IKWeightSet() {
    setIk = true;
}

}  // namespace dw
