// The first map's placed enemies: dogs and drones waiting in the far corners of the block.
#pragma once

namespace dw {

class World;

class Map1Enemies {
public:
    static void Build(World& world);
};

}  // namespace dw
