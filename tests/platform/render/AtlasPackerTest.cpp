// Images placed in the atlas never overlap, padding included, start on aligned texels, and a full atlas
// says so; the padded copy repeats the edge texels outward.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/AtlasPacker.h"

namespace dw {
namespace {

struct Placed {
    int x, y, w, h;
};

bool PaddedOverlap(const Placed& a, const Placed& b, int pad) {
    return a.x - pad < b.x + b.w + pad && b.x - pad < a.x + a.w + pad && a.y - pad < b.y + b.h + pad &&
           b.y - pad < a.y + a.h + pad;
}

TEST(AtlasPackerTest, PlacesImagesApartInsideTheAtlasOnAlignedTexels) {
    constexpr int kSize = 256, kPad = 4, kAlign = 8;
    AtlasPacker packer(kSize, kPad, kAlign);
    std::vector<Placed> placed;
    const int sizes[][2] = {{10, 10}, {60, 20}, {1, 1}, {100, 33}, {17, 90}, {64, 64}, {30, 5}, {120, 40}};
    for (const auto& s : sizes) {
        int x = -1, y = -1;
        ASSERT_TRUE(packer.Allocate(s[0], s[1], x, y)) << s[0] << "x" << s[1];
        EXPECT_EQ((x - kPad) % kAlign, 0);
        EXPECT_EQ((y - kPad) % kAlign, 0);
        EXPECT_GE(x - kPad, 0);
        EXPECT_GE(y - kPad, 0);
        EXPECT_LE(x + s[0] + kPad, kSize);
        EXPECT_LE(y + s[1] + kPad, kSize);
        placed.push_back({x, y, s[0], s[1]});
    }
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(PaddedOverlap(placed[i], placed[j], kPad)) << i << " and " << j;
}

TEST(AtlasPackerTest, RefusesWhatDoesNotFitAndTakesItAgainAfterAReset) {
    AtlasPacker packer(64, 4, 8);
    int x = 0, y = 0;
    // 56 texels plus 4 on each side fill the side exactly; one more does not fit.
    EXPECT_TRUE(packer.Allocate(56, 56, x, y));
    EXPECT_FALSE(packer.Allocate(1, 1, x, y)) << "the atlas is full";
    packer.Reset();
    EXPECT_FALSE(packer.Allocate(57, 10, x, y)) << "too wide with its padding";
    EXPECT_FALSE(packer.Allocate(0, 10, x, y)) << "an empty image has no place";
    EXPECT_TRUE(packer.Allocate(56, 10, x, y)) << "a full-width shelf after the reset";
    EXPECT_TRUE(packer.Allocate(56, 10, x, y)) << "and the next shelf under it";
    EXPECT_EQ(y, 4 + 24);  // 10 + 8 padding rounded up to 24
}

TEST(AtlasPackerTest, PaddingRepeatsTheEdgeTexelsOutward) {
    // 2 x 2 image: texel (x, y) has red = 10 * x + y + 1.
    const uint8_t src[2 * 2 * 4] = {1, 0, 0, 255, 11, 0, 0, 255, 2, 0, 0, 255, 12, 0, 0, 255};
    std::vector<uint8_t> out;
    AtlasPacker::Pad(src, 2, 2, 2, out);
    ASSERT_EQ(out.size(), 6u * 6u * 4u);
    const auto red = [&](int x, int y) { return out[(static_cast<size_t>(y) * 6 + x) * 4]; };
    const int expect[6][6] = {{1, 1, 1, 11, 11, 11}, {1, 1, 1, 11, 11, 11}, {1, 1, 1, 11, 11, 11},
                              {2, 2, 2, 12, 12, 12}, {2, 2, 2, 12, 12, 12}, {2, 2, 2, 12, 12, 12}};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(red(x, y), expect[y][x]) << x << "," << y;
}

}  // namespace
}  // namespace dw
