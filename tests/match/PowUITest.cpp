// The power-up bars: the slot each bar takes, how leaving bars close the gap, and the countdown.
#include <gtest/gtest.h>

#include "match/PowUI.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Drives the power-up bars through their activate and deactivate calls on a small UI of three
// bars, each with a rect and a child slider. The constructor links the rects and sets the
// durations before it runs the first frame. The durations differ (3, 6 and 9 s), so a test can
// tell whose time has run out. A bar's target height changes within the call itself, while its
// rect slides there over the following frames.
struct Bars {
    TestWorld tw{{}, 0.02f};
    PowUI* pow = nullptr;
    Slider* slider[3] = {};
    Bars() {
        pow = tw.MakeWith<PowUI>("UI");
        // The order fast, slow, shield also fixes the slider indices, so slider[1] belongs to the
        // slow bar.
        Ref<RectTransform> PowUI::*rects[3] = {&PowUI::fastRect, &PowUI::slowRect, &PowUI::shieldRect};
        for (int i = 0; i < 3; ++i) {
            GameObject* bar = tw.Make("Bar", &pow->gameObject());
            pow->*rects[i] = bar->AddComponent<RectTransform>();
            slider[i] = tw.Make("Timer", bar)->AddComponent<Slider>();
            slider[i]->maxValue = 100;
        }
        pow->fastTime = 3.0f;
        pow->slowTime = 6.0f;
        pow->shieldTime = 9.0f;
        tw.Frame();
    }
};

TEST(PowUI, BarsStackInPickupOrderAndCloseTheGapOfALeavingOne) {
    Bars b;
    b.pow->ActivateFastPow();
    b.tw.Seconds(1.0);
    b.pow->ActivateShieldPow();
    b.tw.Seconds(1.0);
    b.pow->ActivateSlowPow();
    // No frame has run since the last pickup, so the slots are already assigned in the call: -70
    // for the first bar, then 40 lower for each one after it.
    EXPECT_EQ(b.pow->fastY, -70);
    EXPECT_EQ(b.pow->shieldY, -110);
    EXPECT_EQ(b.pow->slowY, -150);
    b.tw.Seconds(1.05);  // the speed bar's 3 s are up
    EXPECT_FALSE(b.pow->IsFast);
    EXPECT_EQ(b.pow->shieldY, -70);
    EXPECT_EQ(b.pow->slowY, -110);
    b.pow->ActivateFastPow();
    EXPECT_EQ(b.pow->fastY, -150) << "a new bar takes the first free slot below the others";
    b.tw.Seconds(1.0);
    EXPECT_NEAR(b.pow->fastRect->anchoredPosition.y, -150, 0.5f) << "slid into place";
    EXPECT_NEAR(b.pow->fastRect->anchoredPosition.x, 30, 0.5f);
}

TEST(PowUI, LeavingBarsWithTwoAndThreeShown) {
    // Rows name the pickup order, the bar that leaves and the one height to check. With fast, slow
    // and shield at -70, -110 and -150, removing slow lifts shield to -110 and leaves fast at -70.
    struct Case {
        const char* name;
        void (PowUI::*first)();
        void (PowUI::*second)();
        void (PowUI::*third)();  // null: two bars
        void (PowUI::*leaves)();
        float PowUI::*watched;
        float expected;
    } cases[] = {
        {"two, the lower leaves", &PowUI::ActivateFastPow, &PowUI::ActivateSlowPow, nullptr,
         &PowUI::DeactivateSlowPow, &PowUI::fastY, -70},
        {"two, the upper leaves", &PowUI::ActivateFastPow, &PowUI::ActivateSlowPow, nullptr,
         &PowUI::DeactivateFastPow, &PowUI::slowY, -70},
        {"three, the middle leaves: bottom rises", &PowUI::ActivateFastPow, &PowUI::ActivateSlowPow,
         &PowUI::ActivateShieldPow, &PowUI::DeactivateSlowPow, &PowUI::shieldY, -110},
        {"three, the middle leaves: top stays", &PowUI::ActivateFastPow, &PowUI::ActivateSlowPow,
         &PowUI::ActivateShieldPow, &PowUI::DeactivateSlowPow, &PowUI::fastY, -70},
        {"three, the bottom leaves: nothing moves", &PowUI::ActivateFastPow, &PowUI::ActivateSlowPow,
         &PowUI::ActivateShieldPow, &PowUI::DeactivateShieldPow, &PowUI::slowY, -110},
    };
    for (const Case& c : cases) {
        Bars b;
        (b.pow->*c.first)();
        (b.pow->*c.second)();
        if (c.third) (b.pow->*c.third)();
        (b.pow->*c.leaves)();
        EXPECT_EQ(b.pow->*c.watched, c.expected) << c.name;
        // One bar has left, so three pickups leave 2 and two leave 1.
        EXPECT_EQ(b.pow->activatedPows, c.third ? 2 : 1) << c.name;
    }
}

TEST(PowUI, ASecondPickupOfAShownBarChangesNothing) {
    Bars b;
    b.pow->ActivateFastPow();
    b.tw.Seconds(2.0);
    b.pow->ActivateFastPow();
    EXPECT_EQ(b.pow->activatedPows, 1);
    // This is about 3.05 s after the first pickup but only 1.05 s after the second. A restarted
    // timer would keep the bar up until 5 s.
    b.tw.Seconds(1.05);
    EXPECT_FALSE(b.pow->IsFast) << "the first pickup's end still ends it";
}

TEST(PowUI, SliderDrainsFromAHundred) {
    Bars b;
    b.pow->ActivateSlowPow();
    // One frame of 0.02 s drains 100 * 0.02 / 6, about 0.33, which stays within the 0.5 tolerance.
    // After 3 more seconds half of the 6 s is gone, so the slider is near 50.
    b.tw.Frame();
    EXPECT_NEAR(b.slider[1]->GetValue(), 100, 0.5f);
    b.tw.Seconds(3.0);
    EXPECT_NEAR(b.slider[1]->GetValue(), 50, 1.0f);
}

}  // namespace
}  // namespace dw::test
