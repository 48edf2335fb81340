// Walks a segmented figure back and forth along its heading and swings its limbs (demo scene life).
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class Transform;

class DemoWalker : public Behaviour {
public:
    float speed = 1.0f;       // units per second
    float range = 10.0f;      // turns around this far from where it started
    bool armsForward = true;  // zombie pose
    float phase = 0.0f;       // walk cycle offset, radians

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Transform* thigh_[2] = {nullptr, nullptr};
    Transform* shin_[2] = {nullptr, nullptr};
    Transform* arm_[2] = {nullptr, nullptr};
    Transform* spine_ = nullptr;
    float startX_ = 0.0f, startZ_ = 0.0f;
    float travelled_ = 0.0f;
};

}  // namespace dw
