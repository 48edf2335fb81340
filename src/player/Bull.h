// A projectile launched by activation: the hero's bullets, rockets, pixel and nyan shots, and the
// enemies' bullets.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"

namespace dw {

class BoxCollider;
class Rigidbody;
class SpriteRenderer;
class Transform;

// Pooled: activation launches it along its forward axis, its first contact (or, for an enemy
// bullet, 2 s of flight) sends it back to its pool. Hero projectiles fly at the normal weapon's speed
// and measure their range from it, also those of the special guns. A rocket explodes on contact, a
// nyan shot lingers 1 s without colliding, a pixel shot flickers through four colours.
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
    SpriteRenderer* box = nullptr;  // the pixel shot's sprite, first among its children

    // Enemy bullets fly slower on the scene with the slow-bullet rule.
    static constexpr int kSlowBulletScene = 6;
    static constexpr float kEnemySpeed = 6.0f, kEnemySpeedSlow = 4.5f;
    static constexpr float kEnemyLifetime = 2.0f;
    static constexpr int kRocketDamage = 150;
    static constexpr float kRocketRadius = 0.5f;
    static constexpr float kNyanLinger = 1.0f;
    static constexpr Color kPixelYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void OnContactBegin(const Contact& c) override;

    void Shoot();
    void Destruct();
    // A nyan shot's contact: its box collider goes off and it returns to the pool 1 s later.
    void TempDestruct();
    // A pixel shot's colour for this frame: red, blue, green or yellow, a quarter each.
    void Shine();
    // A rocket's contact: the area explosion at its position, then back to the pool.
    void Expolde();
};

}  // namespace dw
