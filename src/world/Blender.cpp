/*
 * Runs a prop that works only while its button is held. Each frame reads the pointer first, then
 * eases the button and motor volume toward the current state, and turns the blade if the motor is
 * on, so a press takes effect in the same frame. IsRunning is the state these steps share, and
 * SetRunning changes it together with the particles and the lamp. While running, a timer sets off
 * the throws around the blade.
 */
#include "world/Blender.h"

#include <algorithm>

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace dw {

void Blender::OnFirstFrame() {
    std::vector<ParticleSystem*> found;
    gameObject().GetComponentsInChildren(found, true);
    ps.assign(found.begin(), found.end());
    aud = gameObject().GetComponent<AudioSource>();
}

void Blender::OnFrame() {
    PressButton();
    PushButton();
    if (IsRunning) RotateBlade();
}

bool Blender::IsOwnButton(const Collider& c) const {
    // Only this blender's own "Car" collider starts it: a tap on a car in the street (or on another
    // blender) leaves it alone.
    return c.gameObject().tag == tags::kCar && c.transform().IsChildOf(transform());
}

void Blender::PressButton() {
    if (Input::GetPointerDown()) {
        if (Camera* cam = Camera::Main()) {
            RaycastHit hit;
            // Trigger volumes (the hero's animation sphere) are looked through, as the game's casts do.
            if (Physics::Raycast(cam->ScreenPointToRay(Input::PointerPosition()), hit, kRayLength,
                                 Physics::kAllLayers, false) &&
                hit.collider && IsOwnButton(*hit.collider)) {
                SetRunning(true);
            }
        }
    }
    // Any release stops the motor, wherever the pointer is by then. Being checked after the press,
    // it also wins when both fall in one frame. The jug is straightened here because nothing else
    // undoes the last shake.
    if (Input::GetPointerUp()) {
        SetRunning(false);
        if (Transform* j = jug.Get()) j->SetLocalEulerAngles({0.0f, kJugYaw, 0.0f});
    }
}

void Blender::SetRunning(bool running) {
    IsRunning = running;
    for (const Ref<ParticleSystem>& ref : ps)
        if (ParticleSystem* p = ref.Get()) p->SetEmission(running);
    if (SpriteRenderer* b = bulb.Get()) b->color = running ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
}

void Blender::PushButton() {
    const float dt = Time::DeltaTime();
    if (Transform* b = button.Get()) {
        Vec3 p = b->LocalPosition();
        // Closes a share of the remaining gap each frame: at 0.02 s the factor is 0.14, so a press
        // moves z from 3.0 to 2.888 first.
        p.z = Lerp(p.z, IsRunning ? kPressedZ : kReleasedZ, kButtonRate * dt);
        b->SetLocalPosition(p);
    }
    if (AudioSource* a = aud.Get()) {
        const float v = IsRunning ? Lerp(a->volume, 1.0f, kVolumeUpRate * dt)
                                  : Lerp(a->volume, 0.0f, kVolumeDownRate * dt);
        a->volume = Clamp01(v);
    }
}

void Blender::RotateBlade() {
    // Per frame, as the prop was tuned: the blade's turn does not follow the time scale.
    if (Transform* b = blade.Get()) b->Rotate({0.0f, speed, 0.0f});
    timer += Time::DeltaTime();
    // The timer advances only while running and is not cleared on release, so a press after 0.6 s
    // of earlier running throws about 0.4 s later.
    if (timer > blastTime) {
        timer = 0.0f;
        Boom();
    }
    if (Transform* j = jug.Get()) {
        const Vec3 s = Random::InsideUnitSphere();
        j->SetLocalEulerAngles({kShake * s.x, kJugYaw, kShake * s.z});
    }
}

void Blender::Boom() {
    const Transform* b = blade.Get();
    if (!b) return;
    const Vec3 at = b->Position();
    Physics::OverlapSphere(at, kReach, near_);
    // Works per collider, so a body with several matching colliders is pushed once for each.
    for (Collider* c : near_) {
        const std::string& tag = c->gameObject().tag;
        if (tag != tags::kZomRoot && tag != tags::kCoin) continue;
        Rigidbody* rb = c->AttachedRigidbody();
        if (!rb) continue;
        // The first push varies in strength and origin to scatter the bodies; the second comes
        // from above the blade and presses down on what lies below it.
        rb->AddExplosionForce(force + Random::Range(0.0f, force), at + 2.0f * Random::InsideUnitSphere(),
                              kBlastRadius, 0.0f, ForceMode::Force);
        rb->AddExplosionForce(force, at + Vec3(0.0f, kHighBlast, 0.0f), kBlastRadius, 0.0f, ForceMode::Force);
    }
}

}  // namespace dw
