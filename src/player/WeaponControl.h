// The hero's weapon: fire loop, patterns, ammunition and reloading.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class WeaponControl : public Behaviour {
public:
    // Starts a reload. The fire loop and ammunition are filled in by the weapon issue; until then
    // there is nothing to reload and the call does nothing.
    void Reload();
};

}  // namespace dw
