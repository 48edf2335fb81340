// A coin or power-up lying in the world: the resting point it was dropped at.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

// The resting point is set by whoever drops the pickup; the pickup itself stays where it lies.
class CoinScript : public Behaviour {
public:
    Vec3 iniPos{0, 0, 0};  // world point the pickup animates around
};

}  // namespace dw
