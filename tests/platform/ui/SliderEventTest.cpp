// A slider tells its listeners only when the value a player sees changes.
#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Both tests give a slider a start value, attach a counting listener, set the value again and
// check the count. The listener goes on after the start value, so that first set is not counted.
// The table drives the plain setter, the second test the one taking a fraction of the range.
TEST(SliderEvent, FiresOnlyWhenTheShownValueChanges) {
    const struct {
        bool wholeNumbers;
        float start, set;
        bool fires;
        const char* label;
    } cases[] = {
        {false, 4.0f, 4.0f, false, "the same value"},
        {false, 4.0f, 4.001f, true, "a small step"},
        {false, 10.0f, 12.0f, false, "beyond the top while at the top"},
        {false, 10.0f, 9.99f, true, "just under the top"},
        {false, 0.0f, -3.0f, false, "below the bottom while at the bottom"},
        {false, 0.0f, 0.01f, true, "just over the bottom"},
        {true, 3.0f, 3.4f, false, "whole numbers: rounds back to the same"},
        {true, 3.0f, 3.6f, true, "whole numbers: rounds to the next"},
        {false, 4.0f, std::nanf(""), false, "junk"},
    };
    for (const auto& c : cases) {
        TestWorld tw;
        Slider* slider = tw.MakeWith<Slider>("Volume");
        // The range must be set before the start value: 12 is then held to 10, the value already
        // shown, and stays silent. The minimum keeps its default, which the bottom rows need to be
        // 0.
        slider->maxValue = 10.0f;
        slider->wholeNumbers = c.wholeNumbers;
        slider->SetValue(c.start);
        int heard = 0;
        slider->onValueChanged.Add([&] { ++heard; });
        slider->SetValue(c.set);
        EXPECT_EQ(heard, c.fires ? 1 : 0) << c.label;
    }
}

TEST(SliderEvent, NormalizedSetterFiresOnlyOnChangeToo) {
    TestWorld tw;
    Slider* slider = tw.MakeWith<Slider>("Health");
    slider->maxValue = 100.0f;
    slider->SetNormalizedValue(0.5f);
    int heard = 0;
    slider->onValueChanged.Add([&] { ++heard; });
    slider->SetNormalizedValue(0.5f);
    EXPECT_EQ(heard, 0);
    // The count runs on from the repeat above, so 1 means this step alone fired.
    slider->SetNormalizedValue(0.51f);
    EXPECT_EQ(heard, 1);
    EXPECT_FLOAT_EQ(slider->GetValue(), 51.0f);
}

}  // namespace
}  // namespace dw::test
