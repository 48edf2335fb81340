// Launch, range limit, recycling and wall hits of pooled projectiles.
#include "player/Bull.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "player/FollowCam.h"

namespace dw {

void Bull::OnCreate() {
    rig = GetComponent<Rigidbody>();
    if (IsEnemyBullet) {
        weaponSpeed = world().ActiveSceneIndex() == kSlowBulletScene ? kEnemySpeedSlow : kEnemySpeed;
    } else if (GameObject* w = world().FindWithTag("RealWPN")) {
        // The launch speed of hero projectiles comes from the normal weapon, set by the weapon code.
        weapon = &w->transform();
    }
}

void Bull::OnActivate() {
    Shoot();
    if (IsEnemyBullet) Invoke(&Bull::Destruct, kEnemyLifetime);
}

void Bull::OnDeactivate() {
    CancelInvoke(&Bull::Destruct);
}

void Bull::Shoot() {
    if (!rig) return;
    rig->SetVelocity(Vec3(0));
    rig->SetAngularVelocity(Vec3(0));
    rig->AddForce(transform().Forward() * weaponSpeed, ForceMode::Impulse);
}

void Bull::OnFrame() {
    if (IsEnemyBullet) return;
    if (const Transform* w = weapon.Get(); w && Distance(transform().Position(), w->Position()) > distance)
        Destruct();
}

void Bull::OnContactBegin(const Contact& c) {
    if (!gameObject().ActiveInHierarchy()) return;  // a second contact of the same step
    const Vec3 pos = transform().Position();
    const Vec3 ang = transform().EulerAngles();
    if (IsRocket) {
        Expolde();
    } else {
        Destruct();
    }
    if (c.gameObject && c.Layer() == 0) {
        if (FollowCam* cam = FollowCam::folCam.Get()) cam->WallPs(ang, pos);
    }
}

void Bull::Destruct() {
    gameObject().SetActive(false);
}

void Bull::Expolde() {
    if (FollowCam* cam = FollowCam::folCam.Get()) cam->Expolde(transform().Position(), 150, false, 0.5f);
    Destruct();
}

}  // namespace dw
