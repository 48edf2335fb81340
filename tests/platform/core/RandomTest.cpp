// Random draws: inclusive integer ends, float range, unit sphere, seeding and queued values.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/RandomSource.h"

namespace dw {
namespace {

// Fixed seeds make each run draw the same numbers, so a failure repeats. Thousands of draws probe
// the bounds. Two sources sharing a seed then have to agree, even after one of them has served
// queued values.
TEST(Random, IntegerDrawsIncludeBothEnds) {
    RandomSource r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(r.Range(5, 5), 5);
    const int swapped = r.Range(3, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 3);
}

TEST(Random, FloatsStayInRangeAndSphereInside) {
    RandomSource r(2);
    // Both start on the far side of the range, so the first draw, at most 0.5 and at least 0.2,
    // replaces each of them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Range(0.2f, 0.5f);
        ASSERT_GE(v, 0.2f);
        ASSERT_LE(v, 0.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0f);
    }
    EXPECT_LT(lo, 0.21f);
    EXPECT_GT(hi, 0.49f);
}

TEST(Random, SameSeedReplaysAndQueuedValuesComeFirst) {
    RandomSource a(99), b(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
    a.QueueValue(7);
    a.QueueValue(0.25);
    EXPECT_EQ(a.Range(0, 100), 7);
    EXPECT_FLOAT_EQ(a.Range(0.0f, 1.0f), 0.25f);
    // b drew nothing meanwhile, so the last comparison fails if queued draws advance the
    // generator.
    EXPECT_EQ(a.QueuedCount(), 0u);
    // After the queue the sequence goes on where it was.
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

}  // namespace
}  // namespace dw
