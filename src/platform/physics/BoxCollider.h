// A box collider: full edge lengths along the object's local axes.
#pragma once

#include "platform/physics/Collider.h"

namespace dw {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0))
        : Collider(ColliderShape::Box), size_(size) {
        SetCenter(center);
    }

    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& s) {
        size_ = s;
        ShapeChanged();
    }

private:
    Vec3 size_{1, 1, 1};  // metres, before scale
};

}  // namespace dw
