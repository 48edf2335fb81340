// Object ownership and the by-tag and by-name look-ups of one scene.
#include "platform/core/Scene.h"

#include <algorithm>

namespace dw {

Scene::~Scene() {
    // Children are owned here too; drop the hierarchy links first so destruction order is free.
    for (auto& o : objects_) {
        o->parent_ = nullptr;
        o->children_.clear();
    }
    objects_.clear();
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->order_ = ++nextOrder_;  // the objects' list keeps creation order, and so does this
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->ActiveInHierarchy() && !o->IsPendingDestroy() && o->tag == tag) return o.get();
    }
    return nullptr;
}

GameObject* Scene::FindByName(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->ActiveInHierarchy() && !o->IsPendingDestroy() && o->name == name) return o.get();
    }
    return nullptr;
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& o : objects_) {
        if (o->ActiveInHierarchy() && !o->IsPendingDestroy() && o->tag == tag) out.push_back(o.get());
    }
}

}  // namespace dw
