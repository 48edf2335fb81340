// A capsule collider: a cylinder with hemispherical ends along one local axis.
#pragma once

#include "platform/physics/Collider.h"

namespace dw {

class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    CapsuleCollider(float radius, float height, Axis axis = Y, const Vec3& center = Vec3(0))
        : Collider(ColliderShape::Capsule), radius_(radius), height_(height), axis_(axis) {
        SetCenter(center);
    }

    float Radius() const { return radius_; }
    float Height() const { return height_; }
    Axis Direction() const { return axis_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    // Total height including both caps; never less than twice the radius.
    void SetHeight(float h) {
        height_ = h;
        ShapeChanged();
    }
    void SetDirection(Axis a) {
        axis_ = a;
        ShapeChanged();
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis axis_ = Y;
};

}  // namespace dw
