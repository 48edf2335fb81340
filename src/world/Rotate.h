// A turntable: keeps its starting tilt and turns about the vertical at 100 degrees per second.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

class Rotate : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    Vec3 angle{0.0f};  // world Euler angles in degrees, read on the first frame

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace dw
