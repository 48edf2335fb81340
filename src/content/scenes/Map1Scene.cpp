// The first map: its place (light, layout, hazards, weather, dogs and drones, bystanders) around
// the shared match scene.
#include "content/scenes/Map1Scene.h"

#include <algorithm>
#include <iterator>

#include "content/scenes/Map1Bystanders.h"
#include "content/scenes/Map1Enemies.h"
#include "content/scenes/Map1Hazards.h"
#include "content/scenes/Map1Layout.h"
#include "content/scenes/Map1Weather.h"
#include "content/scenes/MatchScene.h"

namespace dw {

namespace {

// Both public builds run this one sequence and differ only in placeHero, which is passed straight
// to MatchScene::Build.
void BuildMap(World& w, bool placeHero) {
    Map1Layout::BuildAtmosphere(w);
    Map1Layout::BuildLayout(w);
    Map1Hazards::Build(w);
    // Fields not set below, such as pools, difficulty and maxEndless, keep the defaults of
    // MatchSceneDesc.
    MatchSceneDesc desc;
    desc.spawnPoints = Map1Layout::kSpawnPoints;
    // std::copy does no bounds check, so heroStarts, and specialPickups below, must have room for
    // every element of the layout's array; adding one there means checking the size here.
    std::copy(std::begin(Map1Layout::kHeroStarts), std::end(Map1Layout::kHeroStarts),
              desc.heroStarts.begin());
    std::copy(std::begin(Map1Layout::kSpecialPickups), std::end(Map1Layout::kSpecialPickups),
              desc.specialPickups.begin());
    MatchScene::Build(w, desc, placeHero);
    Map1Weather::Build(w);
    Map1Enemies::Build(w);
    Map1Bystanders::Build(w);
}

}  // namespace

void Map1Scene::Build(World& w) {
    BuildMap(w, true);
}

void Map1Scene::BuildForRoster(World& w) {
    BuildMap(w, false);
}

}  // namespace dw
