// The rail yard: its place (light, layout, weather, placed enemies) around the shared match scene,
// with its designer values: wave mode, a steeper wave growth than the city block, and a sheriff pool
// (this is one of the two scenes whose pools hold sheriffs).
#include "content/scenes/Map6Scene.h"

#include <algorithm>
#include <iterator>

#include "content/scenes/Map6Enemies.h"
#include "content/scenes/Map6Layout.h"
#include "content/scenes/Map6Weather.h"
#include "content/scenes/MatchScene.h"

namespace dw {

namespace {

constexpr MatchSceneDesc::PoolAmount kPools[] = {
    {"runner", 6},   {"popo", 6}, {"builder", 6}, {"simple", 12}, {"punk", 6}, {"giant", 4},
    {"citizen", 12}, {"emo", 6},  {"beard", 12},  {"nerd", 6},    {"cool", 6}, {"sheriff", 5},
};

void BuildMap(World& w, bool placeHero) {
    Map6Layout::BuildAtmosphere(w);
    Map6Layout::BuildLayout(w);
    MatchSceneDesc desc;
    desc.spawnPoints = Map6Layout::kSpawnPoints;
    std::copy(std::begin(Map6Layout::kHeroStarts), std::end(Map6Layout::kHeroStarts),
              desc.heroStarts.begin());
    std::copy(std::begin(Map6Layout::kSpecialPickups), std::end(Map6Layout::kSpecialPickups),
              desc.specialPickups.begin());
    desc.poolCorner = {-12.0f, 0, 12.5f};  // by the goods shed, beyond the main line
    desc.pools = kPools;
    desc.difficulty = 2;
    desc.maxEndless = 36;
    MatchScene::Build(w, desc, placeHero);
    Map6Weather::Build(w);
    Map6Enemies::Build(w);
}

}  // namespace

void Map6Scene::Build(World& w) {
    BuildMap(w, true);
}

void Map6Scene::BuildForRoster(World& w) {
    BuildMap(w, false);
}

}  // namespace dw
