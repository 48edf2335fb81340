// A scene object: name, tag, layer, active flag, place in the hierarchy, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Transform.h"

namespace dw {

class Scene;
class World;

class GameObject {
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId Id() const { return id_; }
    World& world() const { return world_; }
    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // physics and camera layer; 0 is the default layer
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Own flag; the object acts only when it and every ancestor are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    // Re-parents; the world pose is kept when worldPositionStays, else the local pose.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Direct child by name, or nullptr.
    GameObject* FindChild(std::string_view childName) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // This object first, then descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Destroyed at the end of the frame with its descendants; references become stale then.
    bool IsPendingDestroy() const { return pendingDestroy_; }

private:
    friend class World;
    friend class Scene;
    void AttachComponent(Component* c);
    void RefreshActiveInHierarchy();
    template <class T>
    static T* FindInChildren(const GameObject& o, bool includeInactive);
    template <class T>
    static void CollectInChildren(const GameObject& o, std::vector<T*>& out, bool includeInactive);

    World& world_;
    Scene* scene_;
    ObjectId id_;
    uint64_t order_ = 0;  // creation order within its scene (set when the scene adopts it)
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // computed once the object is live
    bool live_ = false;               // hooks may run: false while a template or scene is being built
    bool pendingDestroy_ = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->gameObject_ = this;
    raw->index_ = static_cast<uint32_t>(components_.size());
    components_.push_back(std::move(owned));
    AttachComponent(raw);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindInChildren(const GameObject& o, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy_ && o.live_) return nullptr;
    if (T* t = o.GetComponent<T>()) return t;
    for (GameObject* child : o.children_) {
        if (T* t = FindInChildren<T>(*child, includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(*this, includeInactive);
}

template <class T>
void GameObject::CollectInChildren(const GameObject& o, std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy_ && o.live_) return;
    for (const auto& c : o.components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (GameObject* child : o.children_) CollectInChildren<T>(*child, out, includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren<T>(*this, out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace dw
