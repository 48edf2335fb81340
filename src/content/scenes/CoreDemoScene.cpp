// A director, a template of spinning objects and a report field for the demo's counters.
#include "content/scenes/CoreDemoScene.h"

#include "content/demo/DemoDirector.h"
#include "content/demo/DemoSpinner.h"
#include "match/Tags.h"
#include "platform/app/RunReport.h"
#include "platform/core/World.h"

namespace dw {

namespace {
// Gives a director a template to spawn from and publishes the director's counters in the run
// report. The template's function builds a fresh root with an offset child arm each time it is
// run. The template is a file-scope constant, so the pointer the director keeps stays valid across
// scenes.
const Template kSpinner("DemoSpinner", [](World& w) {
    GameObject* root = w.CreateObject("Spinner");
    root->AddComponent<DemoSpinner>()->degreesPerSecond = 120.0f;
    GameObject* arm = w.CreateObject("Arm", root);
    arm->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    return root;
});
}  // namespace

void CoreDemoScene::Build(World& world) {
    GameObject* director = world.CreateObject("DemoDirector");
    director->tag = tags::kGameController;
    director->AddComponent<DemoDirector>()->spinnerTemplate = &kSpinner;

    // Keeps a second Build from adding the contributor again.
    static bool reportRegistered = false;
    if (!reportRegistered) {
        reportRegistered = true;
        RunReport::AddContributor([](RunReport& r) {
            if (!World::HasCurrent()) return;
            // Looked up at report time; in a scene without a director the fields are left out.
            DemoDirector* d = World::Current().FindObjectOfType<DemoDirector>();
            if (!d) return;
            r.SetNumber("demo_spawned", d->spawned);
            r.SetNumber("demo_destroyed", d->destroyed);
            r.SetNumber("demo_routine_frames", d->routineFrames);
        });
    }
}

}  // namespace dw
