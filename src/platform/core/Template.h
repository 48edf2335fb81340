// A template: a named factory that builds a fresh object tree, with its designer values, into the scene.
#pragma once

#include <functional>
#include <string>

namespace dw {

class GameObject;
class World;

class Template {
public:
    // The builder creates the root (and its children) with World::CreateObject and returns the root.
    using BuildFn = std::function<GameObject*(World&)>;
    Template(std::string name, BuildFn build) : name_(std::move(name)), build_(std::move(build)) {}
    const std::string& Name() const { return name_; }
    GameObject* Build(World& world) const { return build_(world); }

private:
    std::string name_;
    BuildFn build_;
};

// Components hold templates by this handle, set by content. Templates outlive every scene.
using TemplateRef = const Template*;

}  // namespace dw
