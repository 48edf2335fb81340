// The hero's weapon: its pose in the hand, the aim pause after a hit, and the shake setting.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

class Transform;

class WeaponControl : public Behaviour {
public:
    float speed = 10.0f;               // launch speed the hero's projectiles read
    int weaponType = 0;                // animation set of the hero holding it: 0 small .. 3 heavy
    bool CanShake = true;              // camera shake at each shot; the hero sets it from the settings
    Vec3 defPos{0, 0, 0};              // local position in the hand
    Vec3 defRot{0, 0, 0};              // local Euler angles in the hand, degrees
    Transform* flashMuzzle = nullptr;  // muzzle-flash mesh, shown by scaling; own tree
    bool isHurt = false;               // the hero was hit in the last second
    bool playerIsDead = false;         // set by the hero's death sequence

    static constexpr float kHurtTime = 1.0f;  // seconds a hit pauses the aim

    // Does nothing: the magazine is not built (see docs/status.md).
    void Reload();
    // The hero was hit: isHurt for one second.
    void Hurting();
    void ResetHurt();
};

}  // namespace dw
