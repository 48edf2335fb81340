// What a behaviour is told when a solid contact begins or ends: the other side and the touch points.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/ContactPoint.h"

namespace dw {

class Collider;
class Rigidbody;

// Valid only for the duration of the hook call: keep a Ref to anything needed later.
struct Contact {
    static constexpr int kMaxPoints = 4;

    Collider* thisCollider = nullptr;  // the receiving side's collider
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or null for a static collider
    Vec3 relativeVelocity{0, 0, 0};    // other body's velocity minus ours, m/s
    int pointCount = 0;                // 0 for an ending contact
    ContactPoint points[kMaxPoints];

    const std::string& Tag() const { return gameObject->tag; }
    int Layer() const { return gameObject->layer; }
    bool CompareTag(const std::string& t) const { return gameObject->tag == t; }
    // The first contact point, or the other object's position when there is none.
    Vec3 FirstPoint() const { return pointCount > 0 ? points[0].point : gameObject->transform().Position(); }
};

}  // namespace dw
