// A pooled ragdoll zombie: reset on activation, chase, hits, death, drops and return to its pool.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace dw {

class GameLogic;

// The part that meets the match driver works: health reset on activation, the death's kill and
// wave accounting, the chest check, the drop roll and the return to the pool 25 s later. The
// ragdoll bodies, colliders, navigation, animation, health bar, shooting, bombing and hit rules
// are filled in by the zombie issue.
class RagZomControl : public Behaviour {
public:
    float startHealth = 100.0f;  // designer: full health of the kind
    float health = 0.0f;
    bool isDead = false;
    Ref<GameLogic> logic;  // the driver on the object tagged "GameController"; found on creation

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // Kills at once: counts the death (a kill when countKill_), lets the driver place the wave
    // chest, rolls for a drop and schedules the return to the pool.
    void Die(const Vec3& p, float force_, float jump_, bool countKill_);
    void DeactivateZombie();
};

}  // namespace dw
