// The hero's damage entry.
#include "player/PlayerScript.h"

namespace dw {

void PlayerScript::TakeDamage(float damage_, bool /*punch*/) {
    if (shieldActive) return;
    health -= damage_;
}

}  // namespace dw
