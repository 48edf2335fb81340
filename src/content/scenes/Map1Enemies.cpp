// Where map 1's designer put its dogs and drones: two of each in the corners of the block, away from
// the hero's start at the centre, each facing the centre. They come for the hero from the first seconds.
#include "content/scenes/Map1Enemies.h"

#include <cmath>

#include "content/enemies/DogTemplate.h"
#include "content/enemies/DroneTemplate.h"
#include "match/GameLogic.h"
#include "platform/core/Math.h"

namespace dw {

namespace {

struct Placement {
    bool drone;
    float x, z;  // on the ground plane
};
constexpr Placement kPlacements[] = {
    {false, 13.5f, 13.5f},
    {false, -13.5f, -13.5f},
    {true, -13.5f, 13.5f},
    {true, 13.5f, -13.5f},
};

}  // namespace

void Map1Enemies::Build(World& w) {
    for (const Placement& p : kPlacements) {
        const Vec3 at{p.x, GameLogic::kDropHeight, p.z};
        const float heading = std::atan2(-p.x, -p.z) * kRadToDeg;  // toward the centre
        if (p.drone) {
            DroneTemplate::Build(w, at, heading);
        } else {
            DogTemplate::Build(w, at, heading);
        }
    }
}

}  // namespace dw
