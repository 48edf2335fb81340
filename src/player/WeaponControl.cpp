// The weapon's reload entry point; the fire loop itself comes with the weapon code.
#include "player/WeaponControl.h"

namespace dw {

void WeaponControl::Reload() {
    // No magazine exists yet: nothing to refill.
}

}  // namespace dw
