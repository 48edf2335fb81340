// The weapon's hurt pause and its reload entry.
#include "player/WeaponControl.h"

namespace dw {

void WeaponControl::Reload() {}

void WeaponControl::Hurting() {
    isHurt = true;
    Invoke(&WeaponControl::ResetHurt, kHurtTime);
}

void WeaponControl::ResetHurt() {
    isHurt = false;
}

}  // namespace dw
