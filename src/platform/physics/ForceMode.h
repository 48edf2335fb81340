// How a force or torque given to a rigid body is interpreted.
#pragma once

namespace dw {

enum class ForceMode {
    Force,           // newtons, acts over the next physics step (scaled by mass)
    Acceleration,    // metres per second squared over the next step, mass ignored
    Impulse,         // newton-seconds, an instant velocity change of impulse / mass
    VelocityChange,  // an instant velocity change, mass ignored
};

}  // namespace dw
