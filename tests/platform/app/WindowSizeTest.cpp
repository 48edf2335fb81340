// Window sizes fitted into the display and the driver's limits keep their shape.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/WindowSize.h"

namespace dw {
namespace {

// Feeds a table of window sizes and limits to WindowSize::Fit, which changes width and height in
// place and returns whether it did.
struct FitCase {
    const char* name;
    int width, height, maxWidth, maxHeight;
    int wantWidth, wantHeight;
    bool changed;
};
class FitWindow : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitWindow, ShrinksBothSidesTogetherOnlyWhenTooLarge) {
    const FitCase& c = GetParam();
    // Copies, because Fit writes its result into its first two arguments.
    int w = c.width, h = c.height;
    EXPECT_EQ(WindowSize::Fit(w, h, c.maxWidth, c.maxHeight), c.changed);
    EXPECT_EQ(w, c.wantWidth);
    EXPECT_EQ(h, c.wantHeight);
}

// The tighter side sets the scale and fractions are dropped: 1280x2000 into a height of 720 gives
// 1280 * 720 / 2000 = 460.8, so 460. A limit of 0 means no limit.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FitWindow,
    ::testing::Values(FitCase{"FitsExactly", 1920, 1080, 1920, 1080, 1920, 1080, false},
                      FitCase{"OnePixelTooWide", 1921, 1080, 1920, 1080, 1920, 1079, true},
                      FitCase{"HugeSquareIntoWideDisplay", 16384, 16384, 1920, 1050, 1050, 1050, true},
                      FitCase{"TallIntoLandscape", 1280, 2000, 1280, 720, 460, 720, true},
                      FitCase{"DriverLimitOnly", 20000, 10000, 16384, 16384, 16384, 8192, true},
                      FitCase{"NoLimits", 5000, 5000, 0, 0, 5000, 5000, false},
                      FitCase{"Smaller", 800, 600, 1920, 1080, 800, 600, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
