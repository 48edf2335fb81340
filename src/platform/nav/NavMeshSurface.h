// Marks a subtree of static colliders as the scene's navigation geometry and carries the bake settings.
#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavMeshBuildSettings.h"

namespace dw {

// The static, solid, enabled colliders on this object and its descendants are baked (boxes and
// meshes as they are, spheres and capsules as their bounding boxes). With several surfaces in a
// scene their geometry is merged and the first surface's settings are used.
class NavMeshSurface : public Component {
public:
    NavMeshBuildSettings settings;
};

}  // namespace dw
