// Moves its root object to the set that survives scene loads, on creation (after the scene woke it).
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class KeepAcrossScenes : public Behaviour {
public:
    void OnCreate() override;
};

}  // namespace dw
