// A ball joint limited to a cone of swing and a range of twist (shoulders, hips, neck).
#pragma once

#include "platform/physics/Joint.h"

namespace dw {

class ConeTwistJoint : public Joint {
public:
    ConeTwistJoint() : Joint(JointKind::ConeTwist) {}

    float swingLimit1 = 30.0f;  // degrees of swing about the first axis normal to `axis`
    float swingLimit2 = 30.0f;  // degrees of swing about the second normal axis
    float twistLimit = 20.0f;   // degrees of twist either way about `axis`
};

}  // namespace dw
