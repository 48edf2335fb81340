// The weapon's reload entry point.
#include "player/WeaponControl.h"

namespace dw {

void WeaponControl::Reload() {
    // No magazine exists: nothing to refill.
}

}  // namespace dw
