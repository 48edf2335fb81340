// Where the rail yard's designer put its placed enemies: two dogs by the goods shed and the south
// fence, two drones over the container stacks, each facing the yard's middle; a ghoul at the door of
// the north engine shed; a saucer over the goods yard beyond the main line, where the trains leave
// their dead.
#include "content/scenes/Map6Enemies.h"

#include <cmath>

#include "content/enemies/DogTemplate.h"
#include "content/enemies/DroneTemplate.h"
#include "content/enemies/MinorTemplates.h"
#include "match/GameLogic.h"
#include "platform/core/Math.h"

namespace dw {

namespace {

struct Placement {
    bool drone;
    float x, z;  // on the ground plane
};
constexpr Placement kPlacements[] = {
    {false, -12.0f, 12.5f},
    {false, 6.0f, -13.0f},
    {true, 12.0f, -11.5f},
    {true, -7.0f, -12.0f},
};

float TowardCentre(float x, float z) {
    return std::atan2(-x, -z) * kRadToDeg;
}

}  // namespace

void Map6Enemies::Build(World& w) {
    const float y = GameLogic::kDropHeight;
    for (const Placement& p : kPlacements) {
        const Vec3 at{p.x, y, p.z};
        if (p.drone) {
            DroneTemplate::Build(w, at, TowardCentre(p.x, p.z));
        } else {
            DogTemplate::Build(w, at, TowardCentre(p.x, p.z));
        }
    }
    MinorTemplates::SimpleEnemy(w, {-13.0f, y, -4.5f}, 90.0f);
    MinorTemplates::Saucer(w, {-3.0f, y + 3.6f, 12.6f}, y);
}

}  // namespace dw
