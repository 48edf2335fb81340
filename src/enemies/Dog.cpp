// Dog health and death.
#include "enemies/Dog.h"

#include "platform/core/GameObject.h"

namespace dw {

void Dog::TakeDamage(int damage_) {
    if (isDead) return;
    health -= damage_;
    if (health < 0) Die();
}

void Dog::Die() {
    isDead = true;
    gameObject().SetActive(false);
}

}  // namespace dw
