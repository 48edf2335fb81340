// The map dog: a segmented body on four two-part legs, its colliders, agent, sounds and animations.
#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Math.h"

namespace dw {

class GameObject;
class World;

class DogTemplate {
public:
    // A live dog standing at `position`, facing `heading` degrees, tagged "Dog".
    static GameObject* Build(World& world, const Vec3& position, float heading);
    // Run (the default state, a gallop), the trigger "Attack" plays a bite once, the trigger "Die"
    // drops the dog on its side and holds it there.
    static ControllerRef Controller();

    static constexpr float kSpeed = 2.4f;  // units per second: the hero (2.8) can just outrun it
};

}  // namespace dw
