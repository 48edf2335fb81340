/*
 * Turns the gathered parts of a scenery kit into world objects: each solid becomes an invisible
 * box that also blocks navigation, and each mesh becomes a rendered object.
 */
#include "content/world/SceneryParts.h"

#include "platform/core/World.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace dw {

void SceneryParts::BuildColliders(World& w, GameObject* parent, std::span<const Solid> solids) {
    for (const Solid& s : solids) {
        GameObject* o = w.CreateObject(s.name, parent);
        o->transform().SetPosition(s.center);
        // Yaw is the sole rotation a solid carries, so a tilted piece can't be matched by its box.
        o->transform().SetEulerAngles({0, s.yaw, 0});
        o->AddComponent<BoxCollider>(s.size, Vec3(0, 0, 0));
        o->AddComponent<NavMeshModifier>(NavArea::Obstacle);
    }
}

// Sets no transform, so the mesh's vertices must already be placed relative to `parent`.
GameObject* SceneryParts::Static(World& w, GameObject* parent, const char* name, MeshRef mesh,
                                 const Material& m, bool castShadows) {
    GameObject* o = w.CreateObject(name, parent);
    auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), m);
    r->castShadows = castShadows;
    return o;
}

}  // namespace dw
