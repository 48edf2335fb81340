// The roster's hero builder and coin saving.
#include "player/PlayerMaker.h"

#include "platform/core/Log.h"

namespace dw {

Ref<PlayerMaker> PlayerMaker::maker;

void PlayerMaker::OnCreate() {
    maker = this;
}

void PlayerMaker::SpawnHero(const Vec3& pos) {
    // There are no hero or weapon templates to build from.
    Log::Warn("PlayerMaker: no hero templates yet; no hero spawned at (%.2f, %.2f, %.2f)", pos.x, pos.y,
              pos.z);
}

void PlayerMaker::SaveCoins() {
    // There is no coin bank file to write to.
    Log::Warn("PlayerMaker: coin bank saving not available yet; %d coins not written", MyMoney);
}

}  // namespace dw
