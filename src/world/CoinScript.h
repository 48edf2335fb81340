// A coin or power-up lying in the world: its kind, its value and its vanish once collected.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

class Transform;

// The hero's contact rule reads the kind flags in declaration order and applies the effect; this
// component keeps the pickup's own state and its vanish: a swell for 0.15 s after a pickup, a
// shrink to nothing, and back to its pool 1.5 s after Fade.
class CoinScript : public Behaviour {
public:
    bool picked = false;       // the hero has collected it
    bool startFading = false;  // the vanish is running
    // Kind flags, designer-set; the first set one decides the effect.
    bool slowPow = false, coinPow = false, fastPow = false, healthPow = false, shieldPow = false,
         blastPow = false, specialGun = false;
    int MoneyValue = 1;            // coins granted; above 5 marks the chest
    int spGunID = 0;               // special weapon number, 1 to 3
    int increseValue = 0;          // the chest's growth in value per pickup
    Vec3 iniPos{0, 0, 0};          // world point the pickup rests at
    Vec3 targetFadeSize{2, 2, 2};  // local scale the vanish moves toward
    Transform* chest = nullptr;    // the chest's part that grows per pickup; own tree

    static constexpr float kSwellTime = 0.15f, kDestructDelay = 1.5f, kFadeRate = 18.0f;
    static constexpr int kBlastDamage = 200;
    static constexpr float kBlastRadius = 2.0f;

    void OnFrame() override;
    void OnDeactivate() override;

    // Starts the vanish; the collider goes off at once.
    void Fade();
    // An explosion at the pickup that hurts zombies, dogs and drones but not the hero.
    void Blast();
    void TargetZero();
    void Destruct();
};

}  // namespace dw
