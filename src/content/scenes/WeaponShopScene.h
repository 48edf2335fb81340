// Scene 3, the weapon shop: the guns on a lit rack with their locks, the camera that flies to them,
// and the shop's texts and buttons.
#pragma once

namespace dw {

class World;

class WeaponShopScene {
public:
    static constexpr int kBuildIndex = 3;
    static void Build(World& w);
};

}  // namespace dw
