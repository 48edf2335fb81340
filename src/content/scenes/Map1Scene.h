// Scene 4, the first map: a walled city block played in wave mode.
#pragma once

namespace dw {

class World;

class Map1Scene {
public:
    static void Build(World& world);
};

}  // namespace dw
