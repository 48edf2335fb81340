// Overrides how the colliders on its object and descendants count in the navigation bake.
#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavArea.h"

namespace dw {

class NavMeshModifier : public Component {
public:
    NavMeshModifier() = default;
    explicit NavMeshModifier(NavArea a) : area(a) {}
    NavArea area = NavArea::Obstacle;  // the nearest modifier up the hierarchy wins
};

}  // namespace dw
