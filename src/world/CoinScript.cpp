// The pickup's vanish and the bomb pickup's explosion.
#include "world/CoinScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/FollowCam.h"

namespace dw {

void CoinScript::OnFrame() {
    if (startFading)
        transform().SetLocalScale(
            MoveTowards(transform().LocalScale(), targetFadeSize, kFadeRate * Time::DeltaTime()));
}

void CoinScript::OnDeactivate() {
    CancelInvoke();
}

void CoinScript::Fade() {
    startFading = true;
    if (picked) {
        Invoke(&CoinScript::TargetZero, kSwellTime);
    } else {
        TargetZero();
    }
    if (CapsuleCollider* c = GetComponent<CapsuleCollider>()) c->SetEnabled(false);
    Invoke(&CoinScript::Destruct, kDestructDelay);
}

void CoinScript::TargetZero() {
    targetFadeSize = Vec3(0);
}

void CoinScript::Destruct() {
    gameObject().SetActive(false);
    targetFadeSize = Vec3(2);
}

void CoinScript::Blast() {
    if (FollowCam* cam = FollowCam::folCam.Get())
        cam->Expolde(transform().Position(), kBlastDamage, false, kBlastRadius);
}

}  // namespace dw
