// The roster's hero builder and coin saving.
#include "player/PlayerMaker.h"

#include "menu/save/SaveOperations.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace dw {

Ref<PlayerMaker> PlayerMaker::maker;

void PlayerMaker::OnCreate() {
    maker = this;
    LoadCoins();
    LoadExtra();
    if (skipScene) Invoke(&PlayerMaker::GoToMenu, kSkipDelay);
}

void PlayerMaker::GoToMenu() {
    world().LoadScene(kMenuScene);
}

void PlayerMaker::SpawnHero(const Vec3& pos) {
    // There are no hero or weapon templates to build from.
    Log::Warn("PlayerMaker: no hero templates yet; no hero spawned at (%.2f, %.2f, %.2f)", pos.x, pos.y,
              pos.z);
}

void PlayerMaker::LoadCoins() {
    SaveOperations::LoadCoins(world().dataFolder(), MyMoney);
}

void PlayerMaker::LoadExtra() {
    SaveOperations::LoadExtra(world().dataFolder(), showRateOption);
}

void PlayerMaker::SaveCoins() {
    SaveOperations::SaveCoins(world().dataFolder(), MyMoney);
}

void PlayerMaker::SaveExtra() {
    SaveOperations::SaveExtra(world().dataFolder());
}

}  // namespace dw
