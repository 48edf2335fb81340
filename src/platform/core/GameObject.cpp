// Scene object identity, activation and re-parenting; lifecycle work is delegated to the world.
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/World.h"

namespace dw {

// Gives a scene object its identity and its place in the hierarchy. An id is taken from
// ObjectRegistry on construction and released on destruction. SetActive and SetParent change this
// object's own state first, then have the world propagate activity only if the object is live and
// not pending destruction.
GameObject::GameObject(World& world, Scene& scene, std::string n)
    : name(std::move(n)), world_(world), scene_(&scene), transform_(*this) {
    id_ = ObjectRegistry::Allocate(this);
}

GameObject::~GameObject() {
    components_.clear();  // components may still look at their object while they go
    ObjectRegistry::Release(id_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (live_ && !pendingDestroy_) world_.PropagateActive(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    bool makesCycle = false;
    // Walks up from the new parent: with B under A, A.SetParent(B) visits B, then A, and is
    // refused. A null parent skips the walk.
    for (const GameObject* p = parent; p && !makesCycle; p = p->parent_) makesCycle = p == this;
    DW_GUARD(!makesCycle, "SetParent would make a cycle: the new parent is this object or below it");
    // Read before relinking, while the old parent still defines the world pose.
    const Vec3 pos = transform_.Position();
    const Quat rot = transform_.Rotation();
    const Vec3 scale = transform_.LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.SetPositionAndRotation(pos, rot);
        // A world scale of 6 under a parent scaled 2 becomes local 3.
        const Vec3 ps = parent_ ? parent_->transform_.LossyScale() : Vec3(1);
        transform_.SetLocalScale(scale / ps);
    }
    if (live_ && !pendingDestroy_) world_.PropagateActive(*this);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (GameObject* c : children_) {
        if (c->name == childName) return c;
    }
    return nullptr;
}

void GameObject::AttachComponent(Component* c) {
    world_.ComponentAdded(*c);
}

}  // namespace dw
