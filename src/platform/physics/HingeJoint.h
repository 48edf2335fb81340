// A one-axis joint with an angle range (knees, elbows).
#pragma once

#include "platform/physics/Joint.h"

namespace dw {

class HingeJoint : public Joint {
public:
    HingeJoint() : Joint(JointKind::Hinge) {}

    float lowerLimit = -90.0f;  // degrees, relative to the pose at creation
    float upperLimit = 0.0f;
};

}  // namespace dw
