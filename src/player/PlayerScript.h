// The hero's controller: movement, health, pickups and death.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// The state other components read and the damage entry explosions call are here so far; movement,
// the hurt animations, the overlay and sounds of a hit, pickups and death are filled in by the hero
// issue.
class PlayerScript : public Behaviour {
public:
    float health = 100.0f;      // 0..100; the hero is alive while above 0
    bool shieldActive = false;  // a shield makes every hit do nothing

    // A hit: nothing while shielded, else the health drops by damage_. `punch` marks a melee hit.
    void TakeDamage(float damage_, bool punch);
};

}  // namespace dw
