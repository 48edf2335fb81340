// Drives one figure of the animation preview: walks a circle, shoots with a gripping left hand,
// dances or lurches, through the same animator parameters the game uses.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

class Animator;

class PreviewFigure : public Behaviour {
public:
    enum class Mode { Walker, Shooter, Dancer, Zombie };
    Mode mode = Mode::Walker;
    float radius = 2.0f;  // walking circle, metres
    float speed = 1.6f;   // metres per second along the circle
    Vec3 center{0, 0, 0};

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnIKPass() override;

    int shots = 0;  // for the run report

private:
    Animator* anim_ = nullptr;
    float angle_ = 0.0f;  // degrees around the circle
    float timer_ = 0.0f;
    int step_ = 0;
};

}  // namespace dw
