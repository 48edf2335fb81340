// Writes the sample match the way the hero does at its death, then loads the results screen.
#include "content/demo/ResultsPreviewDirector.h"

#include "content/scenes/ResultsScene.h"
#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace dw {

void ResultsPreviewDirector::OnFirstFrame() {
    GameObject* o = world().FindWithTag(tags::kProgress);
    InGameProgress* p = o ? o->GetComponent<InGameProgress>() : nullptr;
    if (!p) {
        Log::Warn("results preview: no progress record to fill");
        return;
    }
    p->coinsCollected = coins;
    p->zomsKilled = kills;
    p->wavesSurvived = endless ? 1 : waves;
    p->gameScene = gameScene;
    p->wasEndless = endless;
    p->survTime = endless ? survTime : std::string();
    p->endlessTime = endlessTime;
    world().LoadScene(ResultsScene::kBuildIndex);
}

}  // namespace dw
