// Build index table of the game's scenes.
#include "content/SceneCatalog.h"

#include "content/scenes/CoreDemoScene.h"
#include "content/scenes/StreetDemoScene.h"
#include "platform/core/World.h"

namespace dw {

void SceneCatalog::RegisterAll(World& world) {
    world.RegisterScene(0, "CoreDemo", CoreDemoScene::Build);
    world.RegisterScene(9, "StreetDemo", [](World& w) { StreetDemoScene::Build(w); });
}

}  // namespace dw
