// The closest hit of a ray cast.
#pragma once

#include "platform/core/Math.h"

namespace dw {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;            // from the ray's origin, metres
    Collider* collider = nullptr;  // valid until the collider is disabled or destroyed
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
};

}  // namespace dw
