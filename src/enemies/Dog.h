// The map-placed dog: the health that explosions and bullets take from it.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// Health and the hit entry, so explosions and bullets can hurt dogs. A dead dog is deactivated; it
// neither moves nor attacks.
class Dog : public Behaviour {
public:
    int health = 100;  // designer
    int damage = 10;   // what the hero loses per bite
    bool isDead = false;

    // Takes the damage; below 0 the dog dies (a dog left at exactly 0 lives).
    void TakeDamage(int damage_);
    void Die();
};

}  // namespace dw
