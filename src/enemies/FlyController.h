// A fly that buzzes about the point where it was switched on.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

class FlyController : public Behaviour {
public:
    Vec3 iniPos{0, 0, 0};     // the position at activation
    Vec3 followPos{0, 0, 0};  // the point it is heading for now
    float speed = 4.0f;       // follow rate per second (designer)

    static constexpr float kNewPointEvery = 0.4f;  // seconds

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    // Scheduled: a new point within 1 unit of iniPos.
    void Move();
};

}  // namespace dw
