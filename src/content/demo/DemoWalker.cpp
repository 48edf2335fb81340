/*
 * Looks up the limb joints by name once, then each frame moves the root and poses whichever joints
 * were found, with one shared phase keeping legs, arms and spine in step.
 */
#include "content/demo/DemoWalker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace dw {

void DemoWalker::OnFirstFrame() {
    Transform& t = transform();
    thigh_[0] = t.FindDeep("ThighL");
    thigh_[1] = t.FindDeep("ThighR");
    shin_[0] = t.FindDeep("ShinL");
    shin_[1] = t.FindDeep("ShinR");
    arm_[0] = t.FindDeep("UpperArmL");
    arm_[1] = t.FindDeep("UpperArmR");
    spine_ = t.FindDeep("Spine");
    startX_ = t.Position().x;
    startZ_ = t.Position().z;
}

void DemoWalker::OnFrame() {
    const float dt = Time::DeltaTime();
    Transform& t = transform();
    t.Translate(t.Forward() * (speed * dt));
    travelled_ += speed * dt;
    // The distance restarts at each turn, so with range 10 a leg ends on the first frame past 10
    // units.
    if (travelled_ > range) {
        travelled_ = 0.0f;
        t.Rotate({0, 180, 0});
    }
    phase += dt * (2.0f + speed * 3.0f);
    const float swing = std::sin(phase) * 32.0f;
    for (int i = 0; i < 2; ++i) {
        const float sgn = i == 0 ? 1.0f : -1.0f;
        if (thigh_[i]) thigh_[i]->SetLocalEulerAngles({swing * sgn, 0, 0});
        // max stops the knee bending the other way: at sin(phase) = 0.5 the left shin stays at 0
        // and the right bends 20 degrees.
        if (shin_[i]) shin_[i]->SetLocalEulerAngles({std::max(0.0f, -std::sin(phase) * sgn) * 40.0f, 0, 0});
        if (arm_[i]) {
            const float pitch =
                armsForward ? -80.0f + std::sin(phase * 0.5f + i) * 8.0f : -swing * sgn * 0.8f;
            arm_[i]->SetLocalEulerAngles({pitch, 0, armsForward ? sgn * 4.0f : 0.0f});
        }
    }
    if (spine_) spine_->SetLocalEulerAngles({armsForward ? 12.0f : 4.0f, std::sin(phase) * 6.0f, 0});
}

}  // namespace dw
