// DW_GUARD as the play build compiles it (asserts off in this file): log once, return, never stop.
#undef DEADWAVE_ASSERTS
#ifndef NDEBUG
#define NDEBUG
#endif
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace dw {
namespace {

// Exercises the guard and assert macros with asserts switched off, which has to be arranged before
// Assert.h is included. One helper guards a function that returns a value, the other a void
// function whose counter shows whether the body ran. A log sink collects or swallows the guard's
// messages.
int GuardedHalf(int v) {
    DW_GUARD(v >= 0, "needs a count", -1);
    return v / 2;
}

int stepsTaken = 0;
void GuardedStep(float dt) {
    DW_GUARD(dt > 0.0f, "needs a positive step");
    ++stepsTaken;
}

TEST(AssertOff, GuardLogsTheFirstFailureOnceAndReturns) {
    ASSERT_FALSE(DW_ASSERTS_ON);
    std::vector<std::string> lines;
    // The sink refers to the local lines, so it is removed before the test ends.
    Log::SetSink([&](LogLevel level, const char* line) {
        if (level == LogLevel::Error) lines.emplace_back(line);
    });
    EXPECT_EQ(GuardedHalf(6), 3);
    EXPECT_TRUE(lines.empty()) << "a holding guard logs nothing";
    EXPECT_EQ(GuardedHalf(-1), -1);
    EXPECT_EQ(GuardedHalf(-7), -1);
    EXPECT_EQ(GuardedHalf(4), 2) << "a later good value still goes through";
    Log::SetSink(nullptr);
    // Both -1 and -7 failed at the same guard, yet only the first was logged.
    ASSERT_EQ(lines.size(), 1u) << "one line per call site, not one per failure";
    EXPECT_NE(lines[0].find("needs a count"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("v >= 0"), std::string::npos) << lines[0];
}

TEST(AssertOff, GuardInAVoidFunctionSkipsTheRest) {
    stepsTaken = 0;
    Log::SetSink([](LogLevel, const char*) {});
    GuardedStep(0.0f);
    GuardedStep(-1.0f);
    EXPECT_EQ(stepsTaken, 0);
    GuardedStep(0.01f);
    EXPECT_EQ(stepsTaken, 1);
    Log::SetSink(nullptr);
}

TEST(AssertOff, AssertCompilesToNothing) {
    int evaluated = 0;
    // The increment disappears with the condition, so needed work must not be placed inside an
    // assert.
    DW_ASSERT(++evaluated == 100, "never evaluated");
    EXPECT_EQ(evaluated, 0);
}

}  // namespace
}  // namespace dw
