// What every scenery kit shares: the box a solid prop occupies, its collider with its navigation
// role, and a static mesh object.
#pragma once

#include <span>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace dw {

class GameObject;
class World;

class SceneryParts {
public:
    // An axis-aligned box a prop occupies (before its yaw), for colliders and the navigation bake.
    struct Solid {
        std::string name;
        Vec3 center;  // world, the box's centre
        Vec3 size;    // world, before the yaw
        float yaw = 0;
    };

    // A box collider per solid under `parent`, each an obstacle for the navigation bake.
    static void BuildColliders(World& w, GameObject* parent, std::span<const Solid> solids);
    // A static object drawing `mesh` under `parent`.
    static GameObject* Static(World& w, GameObject* parent, const char* name, MeshRef mesh, const Material& m,
                              bool castShadows);
};

}  // namespace dw
