// The bystander's glance, its speech bubble and its coming and going.
#include "enemies/LookAtMe.h"

#include <algorithm>

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace dw {

namespace {

// Normalised linear interpolation of rotations, along the shorter way.
Quat Nlerp(const Quat& a, const Quat& b, float t) {
    // Both signs of a quaternion mean the same rotation; taking the one on the same side as the
    // start gives the shorter turn.
    const Quat to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(
        Quat(Lerp(a.w, to.w, t), Lerp(a.x, to.x, t), Lerp(a.y, to.y, t), Lerp(a.z, to.z, t)));
}

}  // namespace

void LookAtMe::OnFirstFrame() {
    if (GameObject* p = world().FindWithTag(tags::kPlayer)) target = &p->transform();
    // Must come before NewMessage, which does nothing without the renderer.
    if (bubble) s = bubble->gameObject().GetComponent<SpriteRenderer>();
    NewMessage();
    TurnOff();
}

void LookAtMe::OnActivate() {
    Invoke(&LookAtMe::TurnOff, kFirstHide);
    // Before the first frame has found the renderer no message is picked here; OnFirstFrame does
    // it then.
    if (s) NewMessage();
}

void LookAtMe::NewMessage() {
    if (s && !msgs.empty()) s->sprite = Random::Pick(msgs);
}

void LookAtMe::TurnOff() {
    if (Me) Me->gameObject().SetActive(false);
    // Each hiding schedules one return. TurnOn schedules nothing further, so the part stays
    // visible until another TurnOff comes due.
    Invoke(&LookAtMe::TurnOn, static_cast<float>(Random::Range(kHiddenMin, kHiddenMax)));
}

void LookAtMe::TurnOn() {
    if (Me) Me->gameObject().SetActive(true);
}

void LookAtMe::OnFrame() {
    const float dt = Time::DeltaTime();
    Transform* hero = target.Get();
    // IsNear is the previous frame's answer, because Speech runs after the turning.
    if (IsNear && hero) {
        const Vec3 look = hero->Position() - transform().Position() + Vec3(0, kLookAbove, 0);
        // Skips a direction shorter than 0.0001 units, which has no usable heading.
        if (glm::dot(look, look) > 1e-8f) transform().SetRotation(LookRotation(look));
    } else {
        // On a 0.02 s frame this is 0.06, so 6% of the remaining turn is undone; the clamp keeps a
        // long frame from passing the goal.
        const float t = std::clamp(kTurnBack * dt, 0.0f, 1.0f);
        transform().SetLocalRotation(Nlerp(transform().LocalRotation(), Quat(1, 0, 0, 0), t));
    }
    Speech();
    BubbleSize();
}

void LookAtMe::Speech() {
    const Transform* hero = target.Get();
    // Without a hero this is false, which also lets the bubble shrink away.
    IsNear = hero && Distance(hero->Position(), transform().Position()) < kNear;
}

void LookAtMe::BubbleSize() {
    if (!bubble) return;
    const float t = std::clamp(kBubbleRate * Time::DeltaTime(), 0.0f, 1.0f);
    const Vec3 goal(IsNear ? kBubbleScale : 0.0f);
    // Opening from 0 on a 0.02 s frame, the share is 0.16 and the scale reaches 0.096 of the final
    // 0.6.
    bubble->SetLocalScale(Lerp(bubble->LocalScale(), goal, t));
    // Set in world space after the bystander has turned, so the bubble keeps its tilt whichever
    // way the bystander faces.
    bubble->SetRotation(EulerToQuat({kBubblePitch, 0, 0}));
}

}  // namespace dw
