// The zombie's life as the match sees it: reset, death accounting, drops and pooling.
#include "enemies/RagZomControl.h"

#include "match/GameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "player/FollowCam.h"

namespace dw {

void RagZomControl::OnCreate() {
    if (GameObject* gc = world().FindWithTag("GameController")) logic = gc->GetComponent<GameLogic>();
}

void RagZomControl::OnActivate() {
    health = startHealth;
    // Endless waves never end, so their zombies come at half strength.
    if (GameLogic* l = logic.Get(); l && l->IsEndless) health = startHealth - 0.5f * startHealth;
    isDead = false;
}

void RagZomControl::OnDeactivate() { CancelInvoke(); }

void RagZomControl::Die(const Vec3& /*p*/, float /*force_*/, float /*jump_*/, bool countKill_) {
    isDead = true;
    Invoke(&RagZomControl::DeactivateZombie, 25.0f);
    GameLogic* l = logic.Get();
    if (!l) return;
    // The wave death is counted before the chest check, which looks at that count.
    if (countKill_) {
        l->KillCounter();
    } else {
        l->RemainCounter();
    }
    const Vec3 pos = transform().Position();
    l->SpawnChest(pos);

    const int r = Random::Range(1, 100);
    const int coinMax = l->IsEndless ? 79 : 54;
    const int powerMax = l->IsEndless ? 94 : 74;
    FollowCam* cam = FollowCam::folCam.Get();
    if (r <= coinMax) {
        l->SpawnCoin(pos);
    } else if (r <= powerMax) {
        l->SpawnPowerUp(pos);
    }
    if (r <= 99 && cam) cam->PlayerSpeak();
}

void RagZomControl::DeactivateZombie() { gameObject().SetActive(false); }

}  // namespace dw
