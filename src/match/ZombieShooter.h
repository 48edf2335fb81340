// The results screen's launcher: flings ragdoll zombies and coins into view and shakes the camera.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace dw {

class Transform;

// On the same object as Counter, which calls Shoot, ShootCoin and sets shaker. Clones appear at
// this object's position and stay until the scene is unloaded.
class ZombieShooter : public Behaviour {
public:
    std::vector<TemplateRef> zombie;  // designer: ragdolls, each with a direct child "Hips" with a body
    TemplateRef coin = nullptr;       // designer: a coin with a rigid body
    Vec3 force{0, 0, 0};              // designer: launch impulse, newton-seconds
    Ref<Transform> cam;               // the main camera
    Vec3 camPos{0, 0, 0};             // the camera's position on the first frame: the shake's rest point
    float timeToShake = 0.05f;        // seconds between two shake offsets
    float timer = 0.0f;               // scaled seconds since the last offset
    bool shaker = false;              // shake now; set by Counter

    static constexpr float kShakeReach = 0.1f;  // largest offset on each axis, units
    static constexpr int kSpinRange = 100;      // coin torque is force times a draw in [-100, 99]

    void OnFirstFrame() override;
    void OnFrame() override;

    void Shake();
    void Shoot();
    void ShootCoin();
};

}  // namespace dw
