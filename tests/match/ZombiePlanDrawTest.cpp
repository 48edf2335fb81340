// The wave tables with the game's own generator: a draw runs from 1 to 100 inclusive, so a full
// table always yields an enemy while its pools have one free, and a table's gap at 100 is reached.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "match/ZombiePlan.h"

namespace dw::test {
namespace {

TEST(ZombiePlanDraw, FullTablesAlwaysYieldAnEnemyAndTheGapAt100IsReached) {
    using TableFn = GameObject* (ZombiePlan::*)();
    const struct {
        const char* name;
        TableFn fn;
        bool hasGapAt100;
    } tables[] = {{"Wave1", &ZombiePlan::Wave1, false}, {"Wave2", &ZombiePlan::Wave2, true},
                  {"Wave3", &ZombiePlan::Wave3, false}, {"Wave4", &ZombiePlan::Wave4, false},
                  {"Wave5", &ZombiePlan::Wave5, false}, {"Wave7", &ZombiePlan::Wave7, false},
                  {"Wave9", &ZombiePlan::Wave9, false}, {"EndlessWave", &ZombiePlan::EndlessWave, false}};
    for (const auto& t : tables) {
        MatchWorld m({.scene = 8});  // a scene with sheriffs, so the endless table is full
        m.Frame();
        // A gap of one draw in a hundred shows up about 30 times in 3000 draws.
        int nothing = 0;
        for (int i = 0; i < 3000; ++i) nothing += (m.plan->*t.fn)() == nullptr;
        if (t.hasGapAt100) {
            EXPECT_GT(nothing, 0) << t.name << ": a draw of 100 happens and yields nothing";
        } else {
            EXPECT_EQ(nothing, 0) << t.name;
        }
    }
}

}  // namespace
}  // namespace dw::test
