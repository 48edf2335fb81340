// Hero preview (build index 15): the 24 heroes in roster order, three rows facing the camera.
#pragma once

namespace dw {

class World;

class HeroPreviewScene {
public:
    static constexpr int kBuildIndex = 15;
    static void Build(World& w);
};

}  // namespace dw
