// The progress record: settings flags from stored preferences, the resolution list, the frame-rate
// target, and its survival across scene loads.
#include <gtest/gtest.h>

#include <optional>

#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "menu/save/PrefKeys.h"
#include "platform/app/Application.h"
#include "platform/core/Ref.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Checks the record in a TestWorld built fresh for each case, so preferences stored for one case
// cannot reach the next. A test adds the record through MakeRecord or a scene builder and then
// reads its public fields. Order matters: preferences must be stored before the record is added,
// because the flags are read with no frame in between, while the resolution list needs one frame.
// Screen and display sizes are set on Application, not on the world, so they are set before each
// world is built and set again at the end.
struct Flags {
    bool music, shadows, aa, shake;
};

// The stored value of each key (nullopt: never stored) and the flags the record reads.
struct PrefCase {
    std::optional<int> music, shadows, aa, shake;
    Flags expected;
};

InGameProgress* MakeRecord(TestWorld& tw) {
    GameObject* o = tw.Make("Progress");
    o->tag = tags::kProgress;
    return o->AddComponent<InGameProgress>();
}

TEST(InGameProgress, EachFlagIsOnExactlyWhenItsStoredValueIsOne) {
    // The rule is "equals 1", not "is nonzero": 2 and -1 both read as off. With nothing stored,
    // music and shadows are on while anti-aliasing and shake are off.
    const PrefCase cases[] = {
        {{}, {}, {}, {}, {true, true, false, false}},  // first launch
        {1, 1, 1, 1, {true, true, true, true}},       {0, 0, 0, 0, {false, false, false, false}},
        {2, 2, 2, 2, {false, false, false, false}},   {-1, 1, 2, 1, {false, true, false, true}},
    };
    for (const PrefCase& c : cases) {
        TestWorld tw;
        const std::pair<const char*, std::optional<int>> stored[] = {{prefkeys::kMusic, c.music},
                                                                     {prefkeys::kShadows, c.shadows},
                                                                     {prefkeys::kAntiAliasing, c.aa},
                                                                     {prefkeys::kShake, c.shake}};
        // An absent value is skipped, not written as 0, because the two differ: a missing music
        // key reads as on, a stored 0 as off.
        for (const auto& [key, value] : stored)
            if (value) tw->prefs().SetInt(key, *value);
        const InGameProgress* p = MakeRecord(tw);
        SCOPED_TRACE(testing::Message()
                     << "music " << c.music.value_or(99) << ", shadows " << c.shadows.value_or(99) << ", aa "
                     << c.aa.value_or(99) << ", shake " << c.shake.value_or(99) << " (99: absent)");
        EXPECT_EQ(p->IsMusicOn, c.expected.music);
        EXPECT_EQ(p->IsShadowOn, c.expected.shadows);
        EXPECT_EQ(p->IsAAOn, c.expected.aa);
        EXPECT_EQ(p->IsShakeOn, c.expected.shake);
    }
}

TEST(InGameProgress, OffersHalfThreeQuartersAndTheFullScreenFromTheFirstFrame) {
    struct Case {
        int w, h;
        Vec2 half, threeQuarters, full;
    };
    // The odd size shows that entries are not rounded: 1281 * 0.5 = 640.5 and 721 * 0.75 = 540.75.
    const Case cases[] = {
        {1920, 1080, {960, 540}, {1440, 810}, {1920, 1080}},
        {1281, 721, {640.5f, 360.5f}, {960.75f, 540.75f}, {1281, 721}},
        {2340, 1080, {1170, 540}, {1755, 810}, {2340, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Application::SetScreen(c.w, c.h, false);
        TestWorld tw;
        // Starting at 30 means the 60 read after the frame must have been set by then.
        tw->clock().targetFrameRate = 30;
        InGameProgress* p = MakeRecord(tw);
        EXPECT_EQ(p->allres[2], Vec2(0, 0)) << "filled on the first frame, not on creation";
        tw.Frame();
        EXPECT_EQ(p->allres[0], c.half);
        EXPECT_EQ(p->allres[1], c.threeQuarters);
        EXPECT_EQ(p->allres[2], c.full);
        EXPECT_EQ(tw->clock().targetFrameRate, 60);
    }
    // Where the game already draws at a smaller entry, the list still comes from the display.
    Application::SetDisplay(1920, 1080);
    // 1440x810 is the three-quarter entry of 1920x1080. A list built from the current screen would
    // end at 1440x810 instead of the full display.
    Application::SetScreen(1440, 810, true);
    {
        TestWorld tw;
        InGameProgress* p = MakeRecord(tw);
        tw.Frame();
        EXPECT_EQ(p->allres[1], Vec2(1440, 810));
        EXPECT_EQ(p->allres[2], Vec2(1920, 1080));
    }
    Application::SetDisplay(0, 0);
    Application::SetScreen(1280, 720, false);
}

TEST(InGameProgress, SurvivesSceneLoadsWithItsMatch) {
    TestWorld tw;
    tw->RegisterScene(4, "map", [](World& w) {
        GameObject* o = w.CreateObject("Progress");
        o->tag = tags::kProgress;
        o->AddComponent<InGameProgress>();
    });
    // This scene makes no tagged object, so whatever the tag finds after the load must come from
    // scene 4.
    tw->RegisterScene(5, "results", [](World& w) { w.CreateObject("ResultsRoot"); });
    tw->LoadScene(4);
    InGameProgress* p = tw->FindWithTag(tags::kProgress)->GetComponent<InGameProgress>();
    Ref<InGameProgress> kept(p);
    p->zomsKilled = 42;
    p->survTime = "01:05";
    tw->LoadScene(5);
    tw.Frame();
    ASSERT_TRUE(kept);
    EXPECT_EQ(tw->FindWithTag(tags::kProgress), &kept->gameObject());
    EXPECT_EQ(kept->zomsKilled, 42);
    EXPECT_EQ(kept->survTime, "01:05");
}

}  // namespace
}  // namespace dw::test
