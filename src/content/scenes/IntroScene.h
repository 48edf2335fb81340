// Scene 0, the intro: the game's logo for three seconds, then the boot scene.
#pragma once

namespace dw {

class World;

class IntroScene {
public:
    static constexpr int kBuildIndex = 0;
    static void Build(World& w);
};

}  // namespace dw
