// A progress record and the director that fills it with a sample match and opens the results screen.
#include "content/scenes/ResultsPreviewScene.h"

#include "content/ProgressRecord.h"
#include "content/demo/ResultsPreviewDirector.h"
#include "platform/core/World.h"

namespace dw {

namespace {
ResultsPreviewDirector* Build(World& w) {
    ProgressRecord::Ensure(w);
    return w.CreateObject("ResultsPreview")->AddComponent<ResultsPreviewDirector>();
}
}  // namespace

void ResultsPreviewScene::BuildWave(World& w) {
    Build(w);
}

void ResultsPreviewScene::BuildEndless(World& w) {
    Build(w)->endless = true;
}

}  // namespace dw
