// A spinning fan blade: turns about its own up axis at a steady rate.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class Fan : public Behaviour {
public:
    float speed = 20.0f;  // designer: degrees per second

    void OnFrame() override;
};

}  // namespace dw
