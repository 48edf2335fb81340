// Scene 4, the first map: a walled city block played in wave mode.
#pragma once

namespace dw {

class World;

class Map1Scene {
public:
    static void Build(World& world);
    // Without a placed hero: the roster (the object named "PlayerMaker") builds the chosen one.
    static void BuildForRoster(World& world);
};

}  // namespace dw
