// The persistent roster and wallet: chosen hero and weapon ids, the coin balance, and the hero builder.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace dw {

class PlayerMaker : public Behaviour {
public:
    static Ref<PlayerMaker> maker;  // the single instance, set on creation

    int currentPlayer = 0;                 // hero id chosen in the hero shop
    int currentWeapon = 0;                 // weapon id chosen in the shops
    TemplateRef selectedPlayer = nullptr;  // hero template used by the last SpawnHero
    TemplateRef selectedWeapon = nullptr;  // weapon template used by the last SpawnHero
    int MyMoney = 0;                       // coin balance
    bool showRateOption = true;            // the settings screen still offers the rate button
    bool skipScene = false;                // the maker's scene moves on to the main menu by itself

    static constexpr int kMenuScene = 2;
    static constexpr float kSkipDelay = 1.0f;

    void OnCreate() override;

    // Builds the chosen hero (tagged "Player") with the chosen weapon at `pos`.
    // No hero or weapon templates exist, so this logs that no hero was built; the map keeps the hero
    // placed in its scene.
    void SpawnHero(const Vec3& pos);
    // The coin bank ("/Bank.panda") and the rate-offer flag ("/Extra.panda"); loaded on creation.
    void LoadCoins();
    void LoadExtra();
    void SaveCoins();
    void SaveExtra();
    void GoToMenu();
};

}  // namespace dw
