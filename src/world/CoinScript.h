// A coin, power-up, chest or special-gun pickup lying in the world: its kind, value, motion,
// lifetime and vanish.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

class FollowCam;
class Transform;

// The hero's contact rule reads the kind flags in declaration order and applies the effect; this
// component keeps the pickup's own state. Its collider comes on a second after activation (the
// pooled templates ship it off, the vanish turns it off), so a drop cannot be taken at once; it lies
// bobbing and spinning until it is collected or its lifetime runs out; the vanish swells a collected pickup
// for 0.15 s, shrinks it to nothing, and puts it back in its pool 1.5 s after Fade.
class CoinScript : public Behaviour {
public:
    bool picked = false;       // the hero has collected it
    bool rotate = false;       // designer: spin about the own up axis
    bool startFading = false;  // the vanish is running
    // Kind flags, designer-set; the first set one decides the effect.
    bool slowPow = false, coinPow = false, fastPow = false, healthPow = false, shieldPow = false,
         blastPow = false, specialGun = false;
    int MoneyValue = 1;            // coins granted; 4 or less also bobs; above 5 marks the chest
    int spGunID = 0;               // special weapon number, 1 to 3
    int increseValue = 0;          // the chest's growth in value per pickup
    float rotSpeed = 10.0f;        // degrees per second
    Vec3 iniPos{0, 0, 0};          // world point the pickup rests at
    Vec3 targetFadeSize{2, 2, 2};  // local scale the vanish moves toward
    Transform* chest = nullptr;    // the chest's part that grows per pickup; own tree
    float value = 0.0f;            // bobbing phase, radians
    float scalar = 0.0f;           // designer: bobbing height
    float inc = 0.0f;              // designer: bobbing phase step per frame
    // Run-report name of the kind; when unset it follows from the flags ("coin", "chest", "xlr8", ...).
    const char* reportKind = nullptr;

    static constexpr float kSwellTime = 0.15f, kDestructDelay = 1.5f, kFadeRate = 18.0f;
    static constexpr float kColliderDelay = 1.0f, kCoinLifetime = 25.0f, kPowerUpLifetime = 15.0f;
    static constexpr int kBobMaxValue = 4;
    static constexpr int kBlastDamage = 200;
    static constexpr float kBlastRadius = 2.0f;

    void OnActivate() override;
    void OnFrame() override;
    void OnDeactivate() override;

    // Starts the vanish; the collider goes off at once.
    void Fade();
    // An explosion at the pickup that hurts zombies, dogs and drones but not the hero.
    void Blast();
    // Slow motion of `f` for `dur` seconds.
    void SlowPow(FollowCam* f, float dur);
    void EnableCollider();
    void TargetZero();
    void Destruct();

    // The kind's name in the run report.
    const char* ReportKind() const;
};

}  // namespace dw
