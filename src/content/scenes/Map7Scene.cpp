// The Snowfield: its place (cold light, the fenced field, snow that always falls, dogs and a drone)
// around the shared match scene.
#include "content/scenes/Map7Scene.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/enemies/DogTemplate.h"
#include "content/enemies/DroneTemplate.h"
#include "content/scenes/Map7Layout.h"
#include "content/scenes/MapWeather.h"
#include "content/scenes/MatchScene.h"
#include "platform/core/Math.h"

namespace dw {

namespace {

// Times of day over snow: a rosy evening, a blue night under the lamps.
void BuildWeather(World& w) {
    MapWeatherDesc d;
    d.lampLights = Map7Layout::kLampLights;
    d.lampHeight = 1.7f;
    d.snowy = true;
    d.ambientDay = {0.56f, 0.61f, 0.72f};
    d.skyDay = {0.80f, 0.85f, 0.92f};
    d.eveningSunEuler = {22, 70, 0};
    d.ambientEve = {0.50f, 0.48f, 0.60f};
    d.skyEve = {0.80f, 0.66f, 0.70f};
    d.ambientNight = {0.20f, 0.25f, 0.40f};
    d.skyNight = {0.07f, 0.09f, 0.17f};
    MapWeather::Build(w, d);
}

// Two dogs run in from the forest corners; a drone hangs over the pond.
void BuildEnemies(World& w) {
    struct Placement {
        bool drone;
        float x, z;
    };
    constexpr Placement kPlacements[] = {
        {false, 13.2f, -13.2f}, {false, -13.2f, 13.2f}, {true, 11.0f, 11.0f}};
    for (const Placement& p : kPlacements) {
        const Vec3 at = Map7Layout::OnGround({p.x, 0, p.z});
        const float heading = std::atan2(-p.x, -p.z) * kRadToDeg;  // toward the centre
        if (p.drone)
            DroneTemplate::Build(w, at, heading);
        else
            DogTemplate::Build(w, at, heading);
    }
}

void BuildMap(World& w, bool placeHero) {
    Map7Layout::BuildAtmosphere(w);
    Map7Layout::BuildLayout(w);
    MatchSceneDesc desc;
    desc.spawnPoints = Map7Layout::kSpawnPoints;
    std::copy(std::begin(Map7Layout::kHeroStarts), std::end(Map7Layout::kHeroStarts),
              desc.heroStarts.begin());
    std::copy(std::begin(Map7Layout::kSpecialPickups), std::end(Map7Layout::kSpecialPickups),
              desc.specialPickups.begin());
    MatchScene::Build(w, desc, placeHero);
    BuildWeather(w);
    BuildEnemies(w);
}

}  // namespace

void Map7Scene::Build(World& w) {
    BuildMap(w, true);
}

void Map7Scene::BuildForRoster(World& w) {
    BuildMap(w, false);
}

}  // namespace dw
