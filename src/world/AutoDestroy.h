// Removes its object a fixed time after it appears: one-off effects cloned during play (explosions).
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class AutoDestroy : public Behaviour {
public:
    float lifetime = 2.0f;  // designer: scaled seconds until the object is destroyed

    void OnActivate() override { Invoke(&AutoDestroy::Expire, lifetime); }
    void Expire();
};

}  // namespace dw
