// The hero's controller: movement, health, pickups and death.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// Only the state other components read is here so far; movement, damage, pickups and death are
// filled in by the hero issue.
class PlayerScript : public Behaviour {
public:
    float health = 100.0f;  // 0..100; the hero is alive while above 0
};

}  // namespace dw
