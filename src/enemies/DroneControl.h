// The map-placed drone: the health that explosions and bullets take from it.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// Health and the hit entry, so explosions and bullets can hurt drones. A dead drone is deactivated;
// it neither hovers nor fires.
class DroneControl : public Behaviour {
public:
    int health = 100;  // designer
    bool isDead = false;

    // Takes the damage; below 0 the drone dies.
    void TakeDamage(int damage_);
    void Die();
};

}  // namespace dw
