// How a static collider counts in the navigation bake.
#pragma once

namespace dw {

enum class NavArea {
    Walkable,  // walkable where the slope allows (the default)
    Obstacle,  // blocks agents and is never walked on, not even its top
    Ignore,    // left out of the bake
};

}  // namespace dw
