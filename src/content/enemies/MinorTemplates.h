// The minor enemies and bystanders a map's designer places: saucer, simple enemy, fly, bystander and
// the animation volume that follows the hero.
#pragma once

#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace dw {

class GameObject;
class World;

class MinorTemplates {
public:
    // A saucer hovering at `position`, its beam a trigger cylinder reaching down past the ground at
    // height `groundY`.
    static GameObject* Saucer(World& world, const Vec3& position, float groundY = 0.0f);
    // A crawling ghoul with a trigger box, a navigation agent and a hit spray, facing `heading`.
    static GameObject* SimpleEnemy(World& world, const Vec3& position, float heading);
    static ControllerRef SimpleEnemyController();
    // A fly buzzing about `position`.
    static GameObject* Fly(World& world, const Vec3& position);
    // A townsperson of look `look` (0..3) standing at `position`, facing `heading`, with a bubble.
    static GameObject* Bystander(World& world, const Vec3& position, float heading, int look);
    // The bystanders' messages, each a bubble with a short line.
    static const std::vector<Sprite>& Messages();
    // The animation volume of `radius` units around the hero.
    static GameObject* AnimationVolume(World& world, float radius);

    static constexpr float kBubbleHeight = 0.95f;  // above the bystander's feet, over its head
};

}  // namespace dw
