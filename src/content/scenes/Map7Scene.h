// Scene 7, the Snowfield: a fenced field at the snowed-in edge of town, played in wave mode; it
// always snows.
#pragma once

namespace dw {

class World;

class Map7Scene {
public:
    static constexpr int kBuildIndex = 7;

    static void Build(World& world);
    // Without a placed hero: the roster (the object named "PlayerMaker") builds the chosen one.
    static void BuildForRoster(World& world);
};

}  // namespace dw
