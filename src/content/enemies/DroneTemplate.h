// The map drone: a quad-rotor body with a gun under its nose, its hit volume, agent and sounds.
#pragma once

#include "platform/core/Math.h"

namespace dw {

class GameObject;
class World;

class DroneTemplate {
public:
    // A live drone whose rest point is `position` (on the ground), facing `heading` degrees, tagged
    // "Drone". Its body starts high and sinks to the hover height.
    static GameObject* Build(World& world, const Vec3& position, float heading);

    static constexpr float kHoverHeight = 1.25f;  // the body's rest height above the ground
    static constexpr float kKeepAway = 3.5f;      // it stops this far from the hero and fires
};

}  // namespace dw
