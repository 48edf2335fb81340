// Scene 2, the main menu: the 3D set with the hero turntable and the selected weapon, the hero shop,
// the map list, the gift and doubler buttons, the exit question and the seasonal sets.
#pragma once

namespace dw {

class Button;
class GameObject;
class Light;
class MenuManager;
class World;

class MainMenuScene {
public:
    static constexpr int kBuildIndex = 2;
    static constexpr int kWeaponShopScene = 3;
    static void Build(World& w);

    // The one place where the settings panel and the rewarded-video layer join the menu: the
    // settings and statistics buttons, the menu's gift and doubler show calls, the canvas they draw on.
    static void ConnectSettingsAndVideos(World& w, GameObject* canvas, Button& settingsButton,
                                         Button& statsButton, MenuManager& menu, Light* sun);
};

}  // namespace dw
