// The Highway: its place (daylight, the closed stretch, traffic on the slip road, meteors, drones and
// a dog) around the shared match scene, played endless.
#include "content/scenes/Map8Scene.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/enemies/DogTemplate.h"
#include "content/enemies/DroneTemplate.h"
#include "content/scenes/Map8Layout.h"
#include "content/scenes/Map8MeteorFlash.h"
#include "content/scenes/Map8Traffic.h"
#include "content/scenes/MapWeather.h"
#include "content/scenes/MatchScene.h"
#include "content/world/HazardKit.h"
#include "content/world/MeteorShower.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace dw {

namespace {

// Endless matches keep the day and stay dry; the weather builder still gives the driver its sounds.
void BuildWeather(World& w) {
    MapWeatherDesc d;
    d.skyDay = {0.72f, 0.80f, 0.90f};
    MapWeather::Build(w, d);
}

// Two drones over the far lanes, a dog by the lorry.
void BuildEnemies(World& w) {
    struct Placement {
        bool drone;
        float x, z;
    };
    constexpr Placement kPlacements[] = {{true, 12.5f, 9.5f}, {true, -12.5f, -8.0f}, {false, -12.5f, 8.5f}};
    for (const Placement& p : kPlacements) {
        const Vec3 at = Map8Layout::OnGround({p.x, 0, p.z});
        const float heading = std::atan2(-p.x, -p.z) * kRadToDeg;  // toward the centre
        if (p.drone)
            DroneTemplate::Build(w, at, heading);
        else
            DogTemplate::Build(w, at, heading);
    }
}

// Meteors, made once and dropped in turn anywhere on the stretch; each impact flashes the blast light.
void BuildMeteors(World& w) {
    GameObject* shower =
        HazardKit::MeteorShower(w, Map8Layout::OnGround(Map8Scene::kMeteorCentre), Map8Scene::kMeteorHalfSize,
                                Map8Scene::kMeteors, Map8Scene::kMeteorInterval);
    auto* impacts = w.CreateObject("MeteorImpacts")->AddComponent<Map8MeteorFlash>();
    impacts->meteors = shower->GetComponent<MeteorShower>()->meteors;
    impacts->flash = HazardKit::BlastLight(w, Map8Layout::OnGround({0, 0, 0}), {1.0f, 0.6f, 0.25f}, 7.0f);
}

// The endless stream draws from every pool; the sheriffs' pool fills in this scene.
constexpr MatchSceneDesc::PoolAmount kPools[] = {
    {"runner", 6}, {"popo", 6},  {"builder", 6},  {"simple", 12},
    {"punk", 6},   {"giant", 4}, {"citizen", 12}, {"emo", 6},
    {"beard", 12}, {"nerd", 6},  {"cool", 6},     {"sheriff", Map8Scene::kSheriffs},
};

void BuildMap(World& w, bool placeHero) {
    Map8Layout::BuildAtmosphere(w);
    Map8Layout::BuildLayout(w);
    Map8Traffic::Build(w);
    BuildMeteors(w);
    MatchSceneDesc desc;
    desc.spawnPoints = Map8Layout::kSpawnPoints;
    std::copy(std::begin(Map8Layout::kHeroStarts), std::end(Map8Layout::kHeroStarts),
              desc.heroStarts.begin());
    std::copy(std::begin(Map8Layout::kSpecialPickups), std::end(Map8Layout::kSpecialPickups),
              desc.specialPickups.begin());
    desc.pools = kPools;
    desc.isEndless = true;
    desc.endlessDelay = Map8Scene::kEndlessDelay;
    desc.maxEndless = Map8Scene::kMaxEndless;
    MatchScene::Build(w, desc, placeHero);
    BuildWeather(w);
    BuildEnemies(w);
}

}  // namespace

void Map8Scene::Build(World& w) {
    BuildMap(w, true);
}

void Map8Scene::BuildForRoster(World& w) {
    BuildMap(w, false);
}

}  // namespace dw
