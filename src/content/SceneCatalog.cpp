// Build index table of the game's scenes.
#include "content/SceneCatalog.h"

#include "content/scenes/CoreDemoScene.h"
#include "content/scenes/UiPreviewScene.h"
#include "platform/core/World.h"

namespace dw {

void SceneCatalog::RegisterAll(World& world) {
    world.RegisterScene(0, "CoreDemo", CoreDemoScene::Build);
    world.RegisterScene(UiPreviewScene::kBuildIndex, "UiPreview", UiPreviewScene::Build);
}

}  // namespace dw
