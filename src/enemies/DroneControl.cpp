// The drone's hover, rotors, aim, shots, hit tilt and death.
#include "enemies/DroneControl.h"

#include <cmath>

#include "match/MyObjectPool.h"
#include "match/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/render/ParticleSystem.h"
#include "player/Bull.h"
#include "player/FollowCam.h"

namespace dw {

namespace {

// Normalised linear interpolation along the shorter arc.
Quat Nlerp(const Quat& from, Quat to, float t) {
    // A quaternion and its negative describe the same rotation. A negative dot product means the
    // blend would go the long way round, so the target's sign is flipped first.
    if (glm::dot(from, to) < 0.0f) to = -to;
    // A weighted sum of two unit quaternions is generally shorter than 1, and must be normalised
    // to be a pure rotation again.
    return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void DroneControl::OnFirstFrame() {
    agent = GetComponent<NavMeshAgent>();
    aud = GetComponent<AudioSource>();
    if (GameObject* p = world().FindWithTag(tags::kPlayer)) player = &p->transform();
    if (IsDrone) {
        size = Random::Range(kSizeMin, kSizeMax);
        if (droneBody) droneBody->SetLocalScale(Vec3(size));
    }
}

void DroneControl::OnActivate() {
    health = startHealth;
    isDead = false;
    // With the default delays, path targets are set 2, 3, 4 s after activation and shots follow at
    // 3, 3.5, 4 s.
    InvokeRepeating(&DroneControl::UpdateNav, kFirstNav, navUpdateDelay);
    InvokeRepeating(&DroneControl::Shoot, kFirstShot, ROF);
    // Lifts the body in local space; HoverDown then lowers it a little each frame toward
    // hoverTarget.
    if (IsDrone && droneBody) droneBody->SetLocalPosition({0, kStartHeight, 0});
}

void DroneControl::OnDeactivate() {
    CancelInvoke();
}

void DroneControl::OnFrame() {
    if (IsDrone) RotateWings();
    GunRotation();
    if (IsDrone) {
        HoverDown();
        RotateBody();
    }
}

void DroneControl::RotateWings() {
    const float degrees = wingSpeed * Time::DeltaTime();
    for (Transform* w : wings)
        if (w) w->Rotate({0, degrees, 0});
}

void DroneControl::GunRotation() {
    Transform* p = player.Get();
    if (!gun || !p) return;
    const Vec3 toHero = p->Position() - gun->Position();
    // The length is compared squared, so 1e-8 stands for 0.0001 units. Normalising a shorter
    // vector could divide by zero and spoil the gun's rotation.
    if (glm::dot(toHero, toHero) < 1e-8f) return;  // no direction to look along
    const Quat aim = LookRotation(glm::normalize(toHero));
    // Turns by a share of what is left, so the gun trails a moving hero. With gunSpeed 2 and a
    // 0.02 s frame the share is 4%; the clamp stops a long frame from overshooting the aim.
    gun->SetRotation(Nlerp(gun->Rotation(), aim, Clamp01(gunSpeed * Time::DeltaTime())));
}

void DroneControl::HoverDown() {
    if (!droneBody || !hoverTarget) return;
    Vec3 pos = droneBody->Position();
    // The share equals the frame time: 4 units above the target, a 0.02 s frame sinks the body by
    // 0.08. The descent therefore slows as it nears the target, and x and z stay as they are.
    pos.y = Lerp(pos.y, hoverTarget->Position().y, Time::DeltaTime());
    droneBody->SetPosition(pos);
}

void DroneControl::RotateBody() {
    // Before the first hit there is no goal and the body keeps its own orientation. ResetBodRot
    // later sets an upright goal instead of clearing it, so this easing also brings the body back.
    if (!droneBody || !bodyHitRot) return;
    const float t = Clamp01(kTiltRate * Time::DeltaTime());
    droneBody->SetRotation(glm::normalize(glm::slerp(droneBody->Rotation(), *bodyHitRot, t)));
}

void DroneControl::UpdateNav() {
    Transform* p = player.Get();
    if (agent && p) agent->SetDestination(p->Position());
}

void DroneControl::Shoot() {
    MyObjectPool* pool = MyObjectPool::myPool.Get();
    GameObject* bullet = pool ? pool->GetEnemyBullet() : nullptr;
    if (!bullet) return;  // an empty pool means no shot
    if (gun) bullet->transform().SetPositionAndRotation(gun->Position(), gun->Rotation());
    // Activated only after it has been placed, so whatever the bullet does on activation starts
    // from the gun's position and rotation.
    bullet->SetActive(true);
    if (aud && shot) aud->PlayOneShot(shot);
}

void DroneControl::OnContactBegin(const Contact& c) {
    if (c.gameObject) Touched(*c.gameObject);
}

void DroneControl::OnTriggerEnter(Collider& other) {
    Touched(other.gameObject());
}

// Physical contacts and the trigger volume both end here. A bullet is switched off whether or not
// it carried a Bull, while a car kills outright, whatever health is left.
void DroneControl::Touched(GameObject& other) {
    if (other.CompareTag(tags::kBullet)) {
        if (const Bull* b = other.GetComponent<Bull>()) TakeDamage(b->bullDamage);
        other.SetActive(false);
    } else if (other.CompareTag(tags::kCar)) {
        Die();
    }
}

void DroneControl::TakeDamage(int damage_) {
    if (isDead) return;
    health -= damage_;
    if (health < 0) {
        Die();
        // Leaves before the tilt is set up: Die has just cancelled the scheduled calls and
        // deactivated the object, so no new ResetBodRot may be added.
        return;
    }
    // Drawn one by one: x, then y, then z.
    const int x = Random::Range(-20, 19);
    const int y = Random::Range(-30, 29);
    const int z = Random::Range(-50, 49);
    // The tilt is a world rotation of up to 20, 30 and 50 degrees about x, y and z. It replaces
    // the goal of an earlier hit; RotateBody eases toward it.
    bodyHitRot = EulerToQuat({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    Invoke(&DroneControl::ResetBodRot, kTiltTime);
    if (IsDrone && hitPs) hitPs->Play();
}

void DroneControl::ResetBodRot() {
    bodyHitRot = Quat(1, 0, 0, 0);
}

void DroneControl::Die() {
    if (isDead) return;
    isDead = true;
    // Ends the path updates, the shooting and a tilt reset that may still be waiting.
    CancelInvoke();
    // Taken from the body because it can hover well above the object's own position; the effect
    // should appear where the drone was seen.
    const Vec3 at = droneBody ? droneBody->Position() : transform().Position();
    gameObject().SetActive(false);
    if (FollowCam* cam = FollowCam::folCam.Get()) cam->DronePS(at);
}

}  // namespace dw
