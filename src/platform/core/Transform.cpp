// World pose derived from the parent's cached pose; a query walks up only to check that nothing changed.
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace dw {

void Transform::SetLocalPosition(const Vec3& p) {
    DW_GUARD(IsFinite(p), "a position must be finite");
    localPosition_ = p;
    // The version bump makes World() rebuild the cached pose; a change to a local value without it
    // would go unnoticed.
    ++version_;
}
void Transform::SetLocalRotation(const Quat& q) {
    DW_GUARD(IsFinite(q), "a rotation must be finite");
    // Kept at unit length, since products of quaternions drift and the pose math multiplies them
    // down the hierarchy.
    localRotation_ = glm::normalize(q);
    ++version_;
}
void Transform::SetLocalScale(const Vec3& s) {
    DW_GUARD(IsFinite(s), "a scale must be finite");
    localScale_ = s;
    ++version_;
}

Transform* Transform::Parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->transform() : nullptr;
}

// Every query recurses to the root, but a pose is recomputed only when its own version, parent or
// parent's stamp differs. If a parent's stamp goes from 7 to 12, a child that recorded 7 rebuilds
// and takes a new stamp, so its own children rebuild when queried.
const Transform::WorldPose& Transform::World() const {
    static uint64_t stamps = 0;
    const Transform* p = Parent();
    const WorldPose* pw = p ? &p->World() : nullptr;
    // A root records 0, which no computed pose has, because stamps start at 1.
    const uint64_t ps = pw ? pw->stamp : 0;
    WorldPose& w = world_;
    if (w.stamp != 0 && w.version == version_ && w.parent == p && w.parentStamp == ps) return w;
    w.hasMatrix = false;
    if (pw) {
        // Scale, then rotate, then move: an unrotated parent at x = 10 with scale 2 puts a child
        // at local x = 1 at world x = 12.
        w.position = pw->position + pw->rotation * (pw->scale * localPosition_);
        w.rotation = pw->rotation * localRotation_;
        // Multiplied axis by axis without regard to rotation, so under a turned, unevenly scaled
        // hierarchy it only approximates what the matrix does.
        w.scale = pw->scale * localScale_;
    } else {
        w.position = localPosition_;
        w.rotation = localRotation_;
        w.scale = localScale_;
    }
    w.version = version_;
    w.parent = p;
    w.parentStamp = ps;
    w.stamp = ++stamps;
    return w;
}

Quat Transform::Rotation() const {
    return World().rotation;
}

Vec3 Transform::LossyScale() const {
    return World().scale;
}

Vec3 Transform::Position() const {
    return World().position;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* p = Parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    const Vec3 s = p->LossyScale();
    const Vec3 local = glm::inverse(p->Rotation()) * (world - p->Position());
    // Undoes the steps of World() in reverse; world x = 12 under that parent gives (12 - 10) / 2 =
    // 1. An axis the parent scales to 0 gets local 0 instead of a division by zero.
    SetLocalPosition(
        {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0});
}

void Transform::SetRotation(const Quat& world) {
    const Transform* p = Parent();
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Mat4 Transform::LocalToWorld() const {
    const WorldPose& w = World();
    // World() has just cleared this flag if the pose was stale, so a matrix still marked here is
    // current.
    if (!w.hasMatrix) {
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        const Transform* p = Parent();
        world_.matrix = p ? p->LocalToWorld() * local : local;
        world_.hasMatrix = true;
    }
    // w refers to world_, so it sees the matrix stored above.
    return w.matrix;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1.0f));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 d = worldTarget - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(LookRotation(d, up));
}

int Transform::ChildCount() const {
    return static_cast<int>(owner_.Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_.Children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[static_cast<size_t>(index)]->transform();
}

// Each pass takes one name and searches from the object found before; an empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* o = &owner_;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        o = o->FindChild(part);
        if (!o) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&o->transform());
}

// A match deep under the first child wins over a later direct child. This transform itself is not
// tested.
Transform* Transform::FindDeep(std::string_view name) const {
    for (GameObject* c : owner_.Children()) {
        if (c->name == name) return &c->transform();
        if (Transform* t = c->transform().FindDeep(name)) return t;
    }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

// The walk starts at the object itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const GameObject* o = &owner_; o; o = o->Parent()) {
        if (o == &ancestor.gameObject()) return true;
    }
    return false;
}

}  // namespace dw
