// Grenade launch, timed explosion and recycling.
#include "player/BlastScript.h"

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "player/FollowCam.h"

namespace dw {

void BlastScript::OnCreate() {
    rig = GetComponent<Rigidbody>();
    if (GameObject* w = world().FindWithTag(tags::kRealWPN)) weapon = &w->transform();
}

void BlastScript::OnActivate() {
    // The timer is armed before the launch, so a grenade without a rigidbody still explodes and
    // gets recycled.
    Invoke(&BlastScript::Kaboom, blastDelay);
    Shoot();
}

void BlastScript::Shoot() {
    // Destruct shrank the grenade to nothing, so a reused one must get its size back.
    transform().SetLocalScale(Vec3(1));
    if (!rig) return;
    // An impulse adds to the present motion; speed left from the last flight would bend this
    // throw.
    rig->SetVelocity(Vec3(0));
    rig->SetAngularVelocity(Vec3(0));
    const Transform* w = weapon.Get();
    rig->AddForce((w ? w->Forward() : transform().Forward()) * force, ForceMode::Impulse);
}

void BlastScript::Kaboom() {
    if (FollowCam* cam = FollowCam::folCam.Get())
        cam->Expolde(transform().Position(), kDamage, false, kRadius);
    Destruct();
}

void BlastScript::Destruct() {
    transform().SetLocalScale(Vec3(0));
    // Drops a Kaboom still pending when Destruct is called early, which could otherwise cut short
    // the next launch.
    CancelInvoke();
    gameObject().SetActive(false);
}

}  // namespace dw
