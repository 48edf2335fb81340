// Drone health and death.
#include "enemies/DroneControl.h"

#include "platform/core/GameObject.h"

namespace dw {

void DroneControl::TakeDamage(int damage_) {
    if (isDead) return;
    health -= damage_;
    if (health < 0) Die();
}

void DroneControl::Die() {
    isDead = true;
    gameObject().SetActive(false);
}

}  // namespace dw
