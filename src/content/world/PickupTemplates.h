// Templates of the pooled pickups and enemy bullets, and the ready-made power-ups and chest a map
// scene holds.
#pragma once

#include "platform/core/Template.h"

namespace dw {

class GameObject;
class World;

class PickupTemplates {
public:
    static constexpr int kCoinValue = 1, kCoinRedValue = 3;
    static constexpr int kChestValue = 10, kChestGrowth = 5;

    static TemplateRef Coin();
    static TemplateRef CoinRed();
    static TemplateRef EnemyBullet();
    // An inactive power-up pickup of the kind `name` ("Xlr8", "Shield", "Bomb", "Health", "SloMo")
    // in the scene being built; another name gives a pickup without a kind.
    static GameObject* MakePowerUp(World& w, const char* name);
    // The inactive wave chest: its model part (`chest` of its CoinScript) grows per pickup.
    static GameObject* MakeChest(World& w);
    // The pickup layer meets only the hero's layer.
    static void ConfigureLayers();
};

}  // namespace dw
