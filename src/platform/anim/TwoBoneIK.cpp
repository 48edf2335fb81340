// Two-bone IK by the law of cosines: place the elbow, then aim each bone at its target point.
#include "platform/anim/TwoBoneIK.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace dw {

namespace {
// Solves a two-bone chain in world space. Solve measures the bones, finds the elbow point in the
// plane of the current bend, then turns the upper and the lower bone with FromTo. AlignEnd is
// separate and sets the end's rotation; it belongs after Solve, since turning the parent bones
// would carry the end along. Unusable input such as a non-finite goal or a bone of almost no
// length leaves the pose untouched.
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Quat TwoBoneIK::FromTo(const Vec3& from, const Vec3& to) {
    const float lf = glm::length(from), lt = glm::length(to);
    // A vector of almost no length has no direction, so the result is the identity rather than a
    // division by zero.
    if (lf < 1e-8f || lt < 1e-8f) return Quat(1, 0, 0, 0);
    const Vec3 f = from / lf, t = to / lt;
    const float d = glm::dot(f, t);
    if (d >= 1.0f - 1e-6f) return Quat(1, 0, 0, 0);
    // For opposite directions the cross product vanishes and s below would be near zero, so a half
    // turn about any perpendicular axis is used. The second axis covers f lying along kRight.
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = glm::cross(kRight, f);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(kUp, f);
        return glm::angleAxis(3.14159265f, glm::normalize(axis));
    }
    const Vec3 axis = glm::cross(f, t);
    // Gives the half-angle quaternion without trigonometry: for a right angle d is 0, s is 1.414,
    // and w and the axis length both come out as 0.707.
    const float s = std::sqrt((1.0f + d) * 2.0f);
    return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

void TwoBoneIK::Solve(Transform& upper, Transform& lower, Transform& end, const Vec3& goal, float weight) {
    weight = Clamp01(weight);
    if (weight <= 0.0f || !Finite(goal)) return;
    const Vec3 a = upper.Position(), b = lower.Position(), c = end.Position();
    const float l1 = glm::length(b - a), l2 = glm::length(c - b);
    if (l1 < 1e-5f || l2 < 1e-5f) return;

    Vec3 toGoal = goal - a;
    float d = glm::length(toGoal);
    Vec3 u;
    if (d > 1e-6f) {
        u = toGoal / d;
    } else if (glm::length(c - a) > 1e-6f) {
        u = glm::normalize(c - a);
    } else {
        return;
    }
    // Keep the triangle valid: never fully straight (no bend direction) nor folded flat.
    d = Clamp(d, std::fabs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);

    // Bend toward where the elbow already points, so the arm does not flip between frames.
    Vec3 bend = (b - a) - u * glm::dot(b - a, u);
    // With the elbow on the line to the goal there is no bend to keep, so the upper bone's forward
    // direction picks the side, and a fixed axis if that is parallel too.
    if (glm::length(bend) < 1e-5f) {
        bend = upper.Rotation() * kForward;
        bend -= u * glm::dot(bend, u);
        if (glm::length(bend) < 1e-5f) bend = glm::cross(u, std::fabs(u.y) < 0.9f ? kUp : kRight);
    }
    const Vec3 v = glm::normalize(bend);
    // x is the elbow's distance along the goal line and h its height off it: bones 3 and 4 with d
    // 5 give x 1.8 and h 2.4.
    const float x = (l1 * l1 - l2 * l2 + d * d) / (2.0f * d);
    const float h = std::sqrt(std::max(l1 * l1 - x * x, 0.0f));
    const Vec3 elbow = a + u * x + v * h;
    const Vec3 target = a + u * d;

    // The animated pose must be saved before either bone turns, as the partial weight blend starts
    // from it.
    const Quat upper0 = upper.LocalRotation(), lower0 = lower.LocalRotation();
    upper.SetRotation(glm::normalize(FromTo(b - a, elbow - a) * upper.Rotation()));
    // Turning the upper bone has moved the joints below it, so their positions are read again
    // before aiming the lower bone.
    const Vec3 b1 = lower.Position(), c1 = end.Position();
    lower.SetRotation(glm::normalize(FromTo(c1 - b1, target - b1) * lower.Rotation()));
    if (weight < 1.0f) {
        upper.SetLocalRotation(glm::slerp(upper0, upper.LocalRotation(), weight));
        lower.SetLocalRotation(glm::slerp(lower0, lower.LocalRotation(), weight));
    }
}

void TwoBoneIK::AlignEnd(Transform& end, const Quat& goalRotation, float weight) {
    weight = Clamp01(weight);
    if (weight <= 0.0f) return;
    end.SetRotation(glm::normalize(glm::slerp(end.Rotation(), glm::normalize(goalRotation), weight)));
}

}  // namespace dw
