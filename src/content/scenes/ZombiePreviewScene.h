// Zombie preview (build index 12): every kind in a row with its health bar, one of them shot down.
#pragma once

namespace dw {

class World;

class ZombiePreviewScene {
public:
    static constexpr int kBuildIndex = 12;
    static void Build(World& w);
};

}  // namespace dw
