// Scene 6, the rail yard: a fenced freight yard crossed by a main line, played in wave mode.
#pragma once

namespace dw {

class World;

class Map6Scene {
public:
    static constexpr int kBuildIndex = 6;

    static void Build(World& world);
    // Without a placed hero: the roster (the object named "PlayerMaker") builds the chosen one.
    static void BuildForRoster(World& world);
};

}  // namespace dw
