// Templates of the pooled pickups and enemy bullets, and the ready-made power-ups a map scene holds.
#pragma once

#include "platform/core/Template.h"

namespace dw {

class GameObject;
class World;

class PickupTemplates {
public:
    static TemplateRef Coin();
    static TemplateRef CoinRed();
    static TemplateRef EnemyBullet();
    // An inactive power-up pickup named `name` ("Xlr8", "Shield", ...) in the scene being built.
    static GameObject* MakePowerUp(World& w, const char* name);
};

}  // namespace dw
