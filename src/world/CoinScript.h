// A coin or power-up lying in the world: its resting point, its bobbing and its pickup.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

// The resting point is set by whoever drops the pickup. The idle animation, the pickup rule and
// the fade are filled in by the pickups issue.
class CoinScript : public Behaviour {
public:
    Vec3 iniPos{0, 0, 0};  // world point the pickup animates around
};

}  // namespace dw
