// Finds or builds the launch's progress record (tag "Progress").
#include "content/ProgressRecord.h"

#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/OptionsApplier.h"
#include "menu/SettingsOptions.h"
#include "platform/core/World.h"

namespace dw {

namespace {
InGameProgress* FindIn(const Scene& scene) {
    for (const auto& o : scene.Objects()) {
        if (!o->CompareTag(tags::kProgress) || o->IsPendingDestroy()) continue;
        if (InGameProgress* p = o->GetComponent<InGameProgress>()) return p;
    }
    return nullptr;
}
}  // namespace

InGameProgress* ProgressRecord::Ensure(World& world) {
    if (InGameProgress* p = FindIn(world.PersistentScene())) return p;
    if (InGameProgress* p = FindIn(world.ActiveScene())) return p;
    // Once per launch: the stored volume, bindings and vsync take effect, menu or map alike.
    OptionsApplier::Apply(world, SettingsOptions::Read());
    GameObject* o = world.CreateObject("Progress");
    o->tag = tags::kProgress;
    return o->AddComponent<InGameProgress>();
}

}  // namespace dw
