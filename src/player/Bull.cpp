// Launch, range limit, recycling, rocket blasts, nyan linger, pixel colours and wall hits of pooled
// projectiles.
#include "player/Bull.h"

#include <vector>

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "player/FollowCam.h"
#include "player/WeaponControl.h"

namespace dw {

namespace {
// The object tagged "RealWPN". A special gun fills its pool on its first activation, while the
// hero's normal weapon is switched off, so an inactive one counts too.
GameObject* NormalWeapon(World& w) {
    if (GameObject* o = w.FindWithTag(tags::kRealWPN)) return o;
    std::vector<WeaponControl*> guns;
    // This wider search runs only when the tag lookup finds nothing.
    w.FindObjectsOfType(guns, true);
    for (WeaponControl* g : guns)
        if (g->gameObject().CompareTag(tags::kRealWPN)) return &g->gameObject();
    return nullptr;
}
}  // namespace

// Speed and weapon are settled here once, not at each launch. A hero projectile that finds no
// normal weapon keeps the weaponSpeed it was given and has no range limit, since OnFrame measures
// the range from that weapon.
void Bull::OnCreate() {
    rig = GetComponent<Rigidbody>();
    if (IsEnemyBullet) {
        weaponSpeed = world().ActiveSceneIndex() == kSlowBulletScene ? kEnemySpeedSlow : kEnemySpeed;
    } else if (GameObject* w = NormalWeapon(world())) {
        weapon = &w->transform();
        if (const WeaponControl* wc = w->GetComponent<WeaponControl>()) weaponSpeed = wc->speed;
    }
    if (IsPixel) {
        const Transform& t = transform();
        // Stops at the first child that has a sprite, which need not be child 0; a box that is
        // already set is kept.
        for (int i = 0; i < t.ChildCount() && !box; ++i)
            box = t.GetChild(i)->gameObject().GetComponent<SpriteRenderer>();
    }
}

void Bull::OnActivate() {
    // The impulse follows the forward axis as it stands now, so a pooled projectile must be placed
    // and turned before it is activated.
    Shoot();
    if (IsEnemyBullet) Invoke(&Bull::Destruct, kEnemyLifetime);
    if (IsNyan) {
        // TempDestruct switched the collider off at the last hit; without this a reused nyan shot
        // would touch nothing.
        if (BoxCollider* b = GetComponent<BoxCollider>()) b->SetEnabled(true);
    }
}

void Bull::OnDeactivate() {
    // A timer left running would end the next flight early: an enemy bullet that hits after 0.5 s
    // and is fired again at 1 s would vanish at 2 s, halfway through its new life.
    CancelInvoke(&Bull::Destruct);
}

void Bull::Shoot() {
    if (!rig) return;
    rig->SetVelocity(Vec3(0));
    rig->SetAngularVelocity(Vec3(0));
    rig->AddForce(transform().Forward() * weaponSpeed, ForceMode::Impulse);
}

void Bull::OnFrame() {
    if (!IsEnemyBullet) {
        if (const Transform* w = weapon.Get();
            w && Distance(transform().Position(), w->Position()) > distance) {
            Destruct();
            return;
        }
    }
    if (IsPixel) Shine();
}

void Bull::Shine() {
    if (!box) return;
    const int n = Random::Range(1, 100);
    // 1 to 24 is red, 25 to 49 blue, 50 to 74 green, and 75 upward yellow.
    if (n < 25) {
        box->color = {1, 0, 0, 1};
    } else if (n < 50) {
        box->color = {0, 0, 1, 1};
    } else if (n < 75) {
        box->color = {0, 1, 0, 1};
    } else {
        box->color = kPixelYellow;
    }
}

void Bull::OnContactBegin(const Contact& c) {
    if (!gameObject().ActiveInHierarchy()) return;  // a second contact of the same step
    // The pose is copied before the branches below recycle the projectile, so the wall effect gets
    // the point of impact.
    const Vec3 pos = transform().Position();
    const Vec3 ang = transform().EulerAngles();
    if (IsRocket) {
        Expolde();
    } else if (IsNyan) {
        TempDestruct();
    } else {
        Destruct();
    }
    if (c.gameObject && c.Layer() == layers::kDefault) {
        if (FollowCam* cam = FollowCam::folCam.Get()) cam->WallPs(ang, pos);
    }
}

void Bull::Destruct() {
    gameObject().SetActive(false);
}

void Bull::TempDestruct() {
    if (BoxCollider* b = GetComponent<BoxCollider>()) b->SetEnabled(false);
    Invoke(&Bull::Destruct, kNyanLinger);
}

void Bull::Expolde() {
    // The false keeps the blast from hurting the hero. With no camera rig there is no blast, but
    // the rocket is still recycled.
    if (FollowCam* cam = FollowCam::folCam.Get())
        cam->Expolde(transform().Position(), kRocketDamage, false, kRocketRadius);
    Destruct();
}

}  // namespace dw
