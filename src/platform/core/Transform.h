// Position, rotation and scale of a scene object, local to its parent, with world values derived on demand
// and cached until this transform or one above it changes.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"

namespace dw {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values, relative to the parent (world values for a root).
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    // World values.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }

    // Local-to-world matrix (translation, rotation, scale composed up the hierarchy).
    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Turns by Euler degrees about the object's own axes.
    void Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * EulerToQuat(degrees)); }
    // Turns the forward axis toward a world point, keeping up close to world up.
    void LookAt(const Vec3& worldTarget, const Vec3& up = kUp);

    // Hierarchy shortcuts (the hierarchy lives on GameObject).
    Transform* Parent() const;
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // Finds a descendant by a '/'-separated path of names, e.g. "Hips/Spine/Head".
    Transform* Find(std::string_view path) const;
    // Depth-first search of all descendants for the first with this name.
    Transform* FindDeep(std::string_view name) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped whenever this transform's own local values change; physics uses it to notice teleports.
    uint32_t Version() const { return version_; }

private:
    // The world pose, recomputed when the own version, the parent or the parent's pose changed.
    struct WorldPose {
        Mat4 matrix{1.0f};  // made on request only (physics and most queries need no matrix)
        bool hasMatrix = false;
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
        uint64_t stamp = 0;  // unique per computed pose; 0: never computed
        uint64_t parentStamp = 0;
        const Transform* parent = nullptr;
        uint32_t version = 0;
    };
    const WorldPose& World() const;

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint32_t version_ = 0;
    mutable WorldPose world_;
};

}  // namespace dw
