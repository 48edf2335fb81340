// Analytic two-bone inverse kinematics (upper arm, lower arm, hand) on scene transforms.
#pragma once

#include "platform/core/Math.h"

namespace dw {

class Transform;

class TwoBoneIK {
public:
    // Turns `upper` and `lower` so that `end` reaches `goal`, keeping the current bend plane; a goal
    // out of reach gets the straight chain pointing at it. `weight` blends from the animated pose.
    static void Solve(Transform& upper, Transform& lower, Transform& end, const Vec3& goal, float weight);
    // Turns `end` toward a world rotation by `weight`.
    static void AlignEnd(Transform& end, const Quat& goalRotation, float weight);
    // Shortest rotation taking direction `from` onto direction `to`.
    static Quat FromTo(const Vec3& from, const Vec3& to);
};

}  // namespace dw
