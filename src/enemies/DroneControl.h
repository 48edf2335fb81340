// The map-placed drone: the health that explosions and bullets take from it.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// Health and the hit entry are here so explosions can hurt drones; hovering, firing, the hit tilt
// and the death effect are filled in by the dog and drone issue.
class DroneControl : public Behaviour {
public:
    int health = 100;  // designer
    bool isDead = false;

    // Takes the damage; below 0 the drone dies.
    void TakeDamage(int damage_);
    void Die();
};

}  // namespace dw
