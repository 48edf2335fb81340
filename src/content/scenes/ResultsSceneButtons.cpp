// Scene changes of the results panel's buttons.
#include "content/scenes/ResultsSceneButtons.h"

#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/UIControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace dw {

// Turns a press on a results button into a scene change. Replay looks up the progress record by
// tag at the moment of the press and takes its gameScene, while Menu uses a fixed index; both end
// in Load. A missing record or scene only logs a warning.
void ResultsSceneButtons::Replay() {
    GameObject* o = world().FindWithTag(tags::kProgress);
    const InGameProgress* p = o ? o->GetComponent<InGameProgress>() : nullptr;
    if (!p) {
        Log::Warn("replay: no progress record holds the last map; staying on the results screen");
        return;
    }
    Load(p->gameScene, "the last map");
}

void ResultsSceneButtons::Menu() {
    Load(kMenuScene, "the main menu");
}

void ResultsSceneButtons::Load(int buildIndex, const char* what) {
    if (!world().HasScene(buildIndex)) {
        Log::Warn("%s (scene %d) is not in this build; staying on the results screen", what, buildIndex);
        return;
    }
    // The check above covers both branches, so neither is asked for a scene the build lacks.
    if (UIControl* ui = loading.Get()) {
        ui->SwitchScene(buildIndex);
    } else {
        world().LoadScene(buildIndex);
    }
}

}  // namespace dw
