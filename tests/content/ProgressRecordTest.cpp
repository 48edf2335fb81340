// The launch's one progress record: built by the first scene that needs it, kept by every later one.
#include <gtest/gtest.h>

#include <vector>

#include "content/ProgressRecord.h"
#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/SettingsOptions.h"
#include "menu/save/PrefKeys.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Returns every match rather than the first, so a test can tell one record from a duplicate.
std::vector<GameObject*> Records(TestWorld& tw) {
    std::vector<GameObject*> out;
    tw->FindAllWithTag(tags::kProgress, out);
    return out;
}

TEST(ProgressRecord, FirstSceneBuildsItAndLaterLoadsKeepTheSameOne) {
    TestWorld tw;
    // Stored before the first load, because the record reads the flag as it wakes.
    tw->prefs().SetInt(prefkeys::kShake, 1);
    for (int i : {4, 5, 6}) {
        tw->RegisterScene(i, "needs the record", [](World& w) {
            ProgressRecord::Ensure(w);
            w.CreateObject("Root");
        });
    }
    // This builder does not call Ensure, so the record has to outlive a load that never asks for
    // it.
    tw->RegisterScene(1, "without it", [](World& w) { w.CreateObject("Root"); });

    tw->LoadScene(4);
    ASSERT_EQ(Records(tw).size(), 1u);
    Ref<InGameProgress> first(Records(tw)[0]->GetComponent<InGameProgress>());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsShakeOn) << "woken with the scene: the flags come from the preferences";
    // A marker value: a record rebuilt by a later load would not carry it.
    first->zomsKilled = 17;
    // Covers a second scene that needs the record, one that does not, a return to the first scene,
    // and a repeat.
    for (int next : {5, 1, 4, 6, 5}) {
        SCOPED_TRACE(testing::Message() << "scene " << next);
        tw->LoadScene(next);
        tw.Frame();
        const std::vector<GameObject*> now = Records(tw);
        ASSERT_EQ(now.size(), 1u);
        // Comparing addresses also rules out a new object that merely copied the old values.
        EXPECT_EQ(now[0], &first->gameObject());
        EXPECT_EQ(first->zomsKilled, 17);
    }
}

// With no scene being built, the second call must find the record of the first, and it must sit in
// the persistent scene, out of reach of scene loads.
TEST(ProgressRecord, EnsureOutsideABuilderReturnsTheLiveRecord) {
    TestWorld tw;
    InGameProgress* a = ProgressRecord::Ensure(tw.world());
    InGameProgress* b = ProgressRecord::Ensure(tw.world());
    EXPECT_EQ(a, b);
    EXPECT_EQ(Records(tw).size(), 1u);
    EXPECT_EQ(&a->gameObject().scene(), &tw->PersistentScene());
}

// The builder does nothing but call Ensure, so the stored settings can only take effect through
// that call or the load itself.
TEST(ProgressRecord, ALaunchStraightIntoAMapPlaysWithTheStoredVolumeBindingsAndVsync) {
    TestWorld tw;
    InputSystem* input = tw->AddSystem(std::make_unique<InputSystem>());
    SettingsOptions o;
    o.soundVolume = 30;
    o.vsync = false;
    o.southpaw = true;
    o.BindKey(GameAction::MoveUp, KeyCode::I);
    o.Write();
    tw->RegisterScene(4, "a map", [](World& w) { ProgressRecord::Ensure(w); });
    tw->LoadScene(4);
    tw.Frame();
    // The stored volume counts in hundredths: 30 becomes 0.3.
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.3f);
    EXPECT_FALSE(Application::VsyncRequested());
    input->PushKey(KeyCode::I, true);
    input->PushGamepadAxis(GamepadAxis::RightX, 1.0f);
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f) << "the rebound key moves";
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "the right pad stick moves";
    // The bound key is released before W goes down, so anything left on the axis would have to
    // come from W.
    input->PushKey(KeyCode::I, false);
    input->PushKey(KeyCode::W, true);
    tw.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "W no longer does";
    // Both settings are process-wide and outlive this TestWorld, so they are put back for the
    // tests that follow.
    AudioListener::volume = 1.0f;
    Application::SetVsync(true);
}

}  // namespace
}  // namespace dw::test
