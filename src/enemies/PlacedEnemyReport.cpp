// The fields "dogs_killed" and "drones_killed": placed dogs and drones of the running scene that have
// died (a dead one stays dead: nothing in the game brings it back).
#include "enemies/PlacedEnemyReport.h"

#include <vector>

#include "enemies/Dog.h"
#include "enemies/DroneControl.h"
#include "match/GameLogic.h"
#include "platform/app/RunReport.h"
#include "platform/core/World.h"

namespace dw {

void PlacedEnemyReport::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RunReport::AddContributor([](RunReport& r) {
        if (!World::HasCurrent()) return;
        const World& w = World::Current();
        if (!w.FindObjectOfType<GameLogic>()) return;  // not a map
        std::vector<Dog*> dogs;
        w.FindObjectsOfType<Dog>(dogs, true);
        std::vector<DroneControl*> drones;
        w.FindObjectsOfType<DroneControl>(drones, true);
        int dead = 0;
        for (const Dog* d : dogs) dead += d->isDead ? 1 : 0;
        r.SetNumber("dogs_killed", dead);
        dead = 0;
        for (const DroneControl* d : drones) dead += d->isDead ? 1 : 0;
        r.SetNumber("drones_killed", dead);
    });
}

}  // namespace dw
