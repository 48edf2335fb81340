// A projectile launched by activation: the enemies' bullets, and the fields hero projectiles share.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Rigidbody;
class Transform;

// Pooled: activation launches it along its forward axis, its first contact (or, for an enemy
// bullet, 2 s of flight) sends it back to its pool. Hero projectiles measure their range from the
// normal weapon; special kinds (pixel colours, nyan linger) are not told apart.
class Bull : public Behaviour {
public:
    int bullDamage = 10;       // designer: damage dealt to whatever it hits
    float hitForce = 50.0f;    // knock-back given to a zombie it hits
    float jumper = 1.0f;       // upward knock-back given to a zombie it hits
    float distance = 5.0f;     // range of a hero projectile from the normal weapon
    Ref<Transform> weapon;     // the normal weapon (tag "RealWPN"); hero projectiles only
    float weaponSpeed = 6.0f;  // launch impulse
    Rigidbody* rig = nullptr;  // own
    bool IsEnemyBullet = false, IsRocket = false, IsPixel = false, IsNyan = false;

    // Enemy bullets fly slower on the scene with the slow-bullet rule.
    static constexpr int kSlowBulletScene = 6;
    static constexpr float kEnemySpeed = 6.0f, kEnemySpeedSlow = 4.5f;
    static constexpr float kEnemyLifetime = 2.0f;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void OnContactBegin(const Contact& c) override;

    void Shoot();
    void Destruct();
    // A rocket's contact: the area explosion at its position, then back to the pool.
    void Expolde();
};

}  // namespace dw
