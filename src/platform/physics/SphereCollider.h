// A sphere collider.
#pragma once

#include "platform/physics/Collider.h"

namespace dw {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    explicit SphereCollider(float radius, const Vec3& center = Vec3(0))
        : Collider(ColliderShape::Sphere), radius_(radius) {
        SetCenter(center);
    }

    float Radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

private:
    float radius_ = 0.5f;  // metres, scaled by the largest axis of the object's scale
};

}  // namespace dw
