// Build index table of the game's scenes.
#include "content/SceneCatalog.h"

#include "content/scenes/AnimPreviewScene.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/CoreDemoScene.h"
#include "content/scenes/IntroScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/Map1Scene.h"
#include "content/scenes/StreetDemoScene.h"
#include "content/scenes/UiPreviewScene.h"
#include "content/scenes/WeaponShopScene.h"
#include "content/scenes/ZombiePreviewScene.h"
#include "platform/core/World.h"

namespace dw {

void SceneCatalog::RegisterAll(World& world) {
    world.RegisterScene(IntroScene::kBuildIndex, "Intro", IntroScene::Build);
    world.RegisterScene(BootScene::kBuildIndex, "Boot", BootScene::Build);
    world.RegisterScene(MainMenuScene::kBuildIndex, "MainMenu", MainMenuScene::Build);
    world.RegisterScene(WeaponShopScene::kBuildIndex, "WeaponShop", WeaponShopScene::Build);
    world.RegisterScene(13, "CoreDemo", CoreDemoScene::Build);
    world.RegisterScene(4, "Map1", Map1Scene::Build);
    world.RegisterScene(11, "AnimPreview", AnimPreviewScene::Build);
    world.RegisterScene(UiPreviewScene::kBuildIndex, "UiPreview", UiPreviewScene::Build);
    world.RegisterScene(ZombiePreviewScene::kBuildIndex, "ZombiePreview", ZombiePreviewScene::Build);
    world.RegisterScene(9, "StreetDemo", [](World& w) { StreetDemoScene::Build(w); });
}

}  // namespace dw
