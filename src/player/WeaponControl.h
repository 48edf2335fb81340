// The hero's weapon: the reload entry point the match calls.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class WeaponControl : public Behaviour {
public:
    // Starts a reload. The weapon holds no magazine, so there is nothing to refill and the call
    // changes nothing.
    void Reload();
};

}  // namespace dw
