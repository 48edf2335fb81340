// Build index table of the game's scenes.
#include "content/SceneCatalog.h"

#include "content/menu/SettingsPanelPreview.h"
#include "content/scenes/AnimPreviewScene.h"
#include "content/scenes/BootScene.h"
#include "content/scenes/CoreDemoScene.h"
#include "content/scenes/HazardPreviewScene.h"
#include "content/scenes/HeroPreviewScene.h"
#include "content/scenes/IntroScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/Map1Scene.h"
#include "content/scenes/Map6Scene.h"
#include "content/scenes/Map7Scene.h"
#include "content/scenes/Map8Scene.h"
#include "content/scenes/MinorPreviewScene.h"
#include "content/scenes/PickupPreviewScene.h"
#include "content/scenes/ResultsPreviewScene.h"
#include "content/scenes/ResultsScene.h"
#include "content/scenes/StreetDemoScene.h"
#include "content/scenes/UiPreviewScene.h"
#include "content/scenes/WeaponShopScene.h"
#include "content/scenes/ZombiePreviewScene.h"
#include "platform/core/World.h"
#include "player/HeroRecord.h"
#include "player/PlayerMaker.h"

namespace dw {

// Fills the world's scene table, tying each build index to a name and a builder that receives the
// world to fill. It has to run before LoadScene is asked for one of these indices, as the results
// benchmark does. Most entries pass a scene's own builder straight through, while the four map
// entries wrap theirs to prepare the boot objects first.
void SceneCatalog::RegisterAll(World& world) {
    HeroRecord::Register();  // the report's hero figures and the scenes entered
    world.RegisterScene(IntroScene::kBuildIndex, "Intro", IntroScene::Build);
    world.RegisterScene(BootScene::kBuildIndex, "Boot", BootScene::Build);
    world.RegisterScene(MainMenuScene::kBuildIndex, "MainMenu", MainMenuScene::Build);
    world.RegisterScene(WeaponShopScene::kBuildIndex, "WeaponShop", WeaponShopScene::Build);
    // This index is a plain number, like 4, 11 and 9 below, while the other entries use a scene's
    // constant. Check a new index against both kinds, since the compiler won't report two entries
    // that share one.
    world.RegisterScene(16, "CoreDemo", CoreDemoScene::Build);
    // The roster builds the chosen hero. Opened directly, the map first makes the objects the boot
    // scene would have made, so the saved selection plays and the match's coins are saved.
    world.RegisterScene(4, "Map1", [](World& w) {
        // A null maker is taken as the sign that the boot objects don't exist yet. They must be
        // made before BuildForRoster, which relies on the saved selection; when the maker is set,
        // this step is skipped.
        if (!PlayerMaker::maker) BootScene::EnsurePersistent(w, false);
        Map1Scene::BuildForRoster(w);
    });
    world.RegisterScene(Map6Scene::kBuildIndex, "RailYard", [](World& w) {
        if (!PlayerMaker::maker) BootScene::EnsurePersistent(w, false);
        Map6Scene::BuildForRoster(w);
    });
    // The lambda captures nothing and works on the world passed to it, so it holds no reference to
    // RegisterAll's argument. The scenery benchmark registers Map7Scene::Build itself and so
    // bypasses this wrapper.
    world.RegisterScene(Map7Scene::kBuildIndex, "Snowfield", [](World& w) {
        if (!PlayerMaker::maker) BootScene::EnsurePersistent(w, false);
        Map7Scene::BuildForRoster(w);
    });
    world.RegisterScene(Map8Scene::kBuildIndex, "Highway", [](World& w) {
        if (!PlayerMaker::maker) BootScene::EnsurePersistent(w, false);
        Map8Scene::BuildForRoster(w);
    });
    world.RegisterScene(ResultsScene::kBuildIndex, "Results", ResultsScene::Build);
    world.RegisterScene(11, "AnimPreview", AnimPreviewScene::Build);
    world.RegisterScene(UiPreviewScene::kBuildIndex, "UiPreview", UiPreviewScene::Build);
    world.RegisterScene(ZombiePreviewScene::kBuildIndex, "ZombiePreview", ZombiePreviewScene::Build);
    world.RegisterScene(MinorPreviewScene::kBuildIndex, "MinorPreview", MinorPreviewScene::Build);
    world.RegisterScene(HazardPreviewScene::kBuildIndex, "HazardPreview", HazardPreviewScene::Build);
    // One class supplies two scenes, each with its own index and builder, so the wave and endless
    // variants can be loaded separately.
    world.RegisterScene(ResultsPreviewScene::kWaveBuildIndex, "ResultsPreview",
                        ResultsPreviewScene::BuildWave);
    world.RegisterScene(ResultsPreviewScene::kEndlessBuildIndex, "ResultsPreviewEndless",
                        ResultsPreviewScene::BuildEndless);
    world.RegisterScene(SettingsPanelPreview::kBuildIndex, "SettingsPreview", SettingsPanelPreview::Build);
    world.RegisterScene(HeroPreviewScene::kBuildIndex, "HeroPreview", HeroPreviewScene::Build);
    world.RegisterScene(PickupPreviewScene::kBuildIndex, "PickupPreview", PickupPreviewScene::Build);
    // The wrapper calls Build with the world alone and drops any result, giving the entry the same
    // form as the others.
    world.RegisterScene(9, "StreetDemo", [](World& w) { StreetDemoScene::Build(w); });
}

}  // namespace dw
