// A trail that rides on another object: takes its position and its rotation pitched up 90 degrees.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace dw {

class NyanRainbow : public Behaviour {
public:
    Ref<Transform> parent;  // designer: the object the trail rides on

    void OnFrame() override;
};

}  // namespace dw
