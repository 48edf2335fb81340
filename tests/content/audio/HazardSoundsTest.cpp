// The hazards' synthesised sounds: each present, audible, unclipped and of its length; the motor
// loops without a jump at its seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/audio/HazardSounds.h"

namespace dw {
namespace {

TEST(HazardSounds, EverySoundIsAudibleUnclippedAndOfItsLength) {
    const struct {
        const char* name;
        float minLen, maxLen;
    } table[] = {{"TrainHorn", 2.0f, 4.0f}, {"BallPop", 0.15f, 0.6f}, {"BlenderMotor", 1.5f, 3.0f}};
    ASSERT_EQ(std::size(table), std::size(HazardSounds::kNames));
    for (const auto& row : table) {
        const ClipRef c = HazardSounds::Game().Get(row.name);
        ASSERT_TRUE(c) << row.name;
        EXPECT_GE(c->Length(), row.minLen) << row.name;
        EXPECT_LE(c->Length(), row.maxLen) << row.name;
        double sum = 0;
        int clipped = 0;
        for (const int16_t s : c->Samples()) {
            sum += (s / 32768.0) * (s / 32768.0);
            clipped += s == 32767 || s == -32768;
        }
        EXPECT_GT(std::sqrt(sum / c->Samples().size()), 0.03) << row.name << " is audible";
        EXPECT_EQ(clipped, 0) << row.name;
    }
    EXPECT_EQ(HazardSounds::Game().Get("NoSuchSound"), nullptr);
}

TEST(HazardSounds, TheMotorLoopsWithoutAClick) {
    const ClipRef c = HazardSounds::Game().Get("BlenderMotor");
    ASSERT_TRUE(c);
    const auto& s = c->Samples();
    // The step across the seam is no bigger than the biggest step inside the clip.
    int inside = 0;
    for (size_t i = 1; i < s.size(); ++i) inside = std::max(inside, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), inside);
}

}  // namespace
}  // namespace dw
