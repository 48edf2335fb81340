// The roster's hero builder and coin saving; the parts this branch can honour.
#include "player/PlayerMaker.h"

#include "platform/core/Log.h"

namespace dw {

Ref<PlayerMaker> PlayerMaker::maker;

void PlayerMaker::OnCreate() {
    maker = this;
}

void PlayerMaker::SpawnHero(const Vec3& pos) {
    // Hero and weapon templates arrive with the roster; nothing is built yet.
    Log::Warn("PlayerMaker: no hero templates yet; no hero spawned at (%.2f, %.2f, %.2f)", pos.x, pos.y,
              pos.z);
}

void PlayerMaker::SaveCoins() {
    // The coin bank file format arrives with the save-data code.
    Log::Warn("PlayerMaker: coin bank saving not available yet; %d coins not written", MyMoney);
}

}  // namespace dw
