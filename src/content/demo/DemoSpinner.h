// Turns its object about world up at a fixed rate (scaled time).
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class DemoSpinner : public Behaviour {
public:
    float degreesPerSecond = 90.0f;
    void OnFrame() override;
};

}  // namespace dw
