// The map-placed dog: the health that explosions and bullets take from it.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// Health and the hit entry are here so explosions can hurt dogs; the chase, attack, hit spray,
// death effect and kill count are filled in by the dog and drone issue.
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
