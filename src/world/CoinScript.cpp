// The pickup's activation, bobbing and spinning, lifetime, vanish and the bomb pickup's explosion.
#include "world/CoinScript.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "player/FollowCam.h"

namespace dw {

// Undoes what the last vanish left behind, since a pooled pickup comes back shrunk to nothing and
// still marked as fading.
void CoinScript::OnActivate() {
    transform().SetLocalScale(Vec3(1));
    picked = false;
    startFading = false;
    Invoke(&CoinScript::EnableCollider, kColliderDelay);
    iniPos = transform().Position();
    Invoke(&CoinScript::Fade, coinPow ? kCoinLifetime : kPowerUpLifetime);
}

void CoinScript::OnFrame() {
    // Bobbing rewrites the position from iniPos each frame, so moving a small coin by its
    // transform alone does not last.
    if (MoneyValue <= kBobMaxValue)
        transform().SetPosition({iniPos.x, iniPos.y + std::sin(value) * scalar, iniPos.z});
    value += inc;
    if (rotate) transform().Rotate({0, rotSpeed * Time::DeltaTime(), 0});
    if (startFading)
        transform().SetLocalScale(
            MoveTowards(transform().LocalScale(), targetFadeSize, kFadeRate * Time::DeltaTime()));
}

// Drops pending timers so that a Fade or Destruct from this use cannot hit the next one.
void CoinScript::OnDeactivate() {
    CancelInvoke();
}

void CoinScript::EnableCollider() {
    if (Collider* c = GetComponent<Collider>()) c->SetEnabled(true);
}

void CoinScript::Fade() {
    startFading = true;
    // A collected pickup keeps the target of 2 for 0.15 s and so swells first; an expired one
    // shrinks at once.
    if (picked) {
        Invoke(&CoinScript::TargetZero, kSwellTime);
    } else {
        TargetZero();
    }
    if (Collider* c = GetComponent<Collider>()) c->SetEnabled(false);
    Invoke(&CoinScript::Destruct, kDestructDelay);
}

void CoinScript::TargetZero() {
    targetFadeSize = Vec3(0);
}

void CoinScript::Destruct() {
    gameObject().SetActive(false);
    // Restores the swell target that TargetZero cleared, ready for the next use.
    targetFadeSize = Vec3(2);
}

void CoinScript::Blast() {
    if (FollowCam* cam = FollowCam::folCam.Get())
        cam->Expolde(transform().Position(), kBlastDamage, false, kBlastRadius);
}

void CoinScript::SlowPow(FollowCam* f, float dur) {
    if (f) f->SlowMO(dur);
}

const char* CoinScript::ReportKind() const {
    if (reportKind) return reportKind;
    if (slowPow) return "sloMo";
    // A value of 5 still reports as a coin, 6 as a chest.
    if (coinPow) return MoneyValue > 5 ? "chest" : "coin";
    if (fastPow) return "xlr8";
    if (healthPow) return "health";
    if (shieldPow) return "shield";
    if (blastPow) return "bomb";
    if (specialGun) return "special";
    return "other";
}

}  // namespace dw
