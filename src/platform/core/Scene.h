// A scene: the objects built by one builder, addressed by build index; it owns them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace dw {

class World;

class Scene {
public:
    Scene(World& world, int buildIndex, std::string name)
        : world_(world), buildIndex_(buildIndex), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }
    // Every object of the scene, in creation order (children included).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // Active objects only, in creation order.
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* FindByName(std::string_view name) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;

private:
    friend class World;
    GameObject* Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);

    World& world_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    uint64_t nextOrder_ = 0;
};

}  // namespace dw
