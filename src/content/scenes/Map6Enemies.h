// The rail yard's placed enemies: dogs loose in the yard, drones over the stacks, a ghoul crawling out
// of an engine shed, and a saucer hovering over the goods yard that lifts the dead.
#pragma once

namespace dw {

class World;

class Map6Enemies {
public:
    static void Build(World& world);
};

}  // namespace dw
