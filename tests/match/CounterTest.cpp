// The results count-up: the values each text shows, the tick timing and its acceleration, the
// phase pauses, the endless panel, the doubler, the launches and their bound, the pop-in.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/ResultsFixture.h"

namespace dw::test {
namespace {

using Seq = std::vector<std::string>;

// Each list holds the texts in the order they appear, without the 0 shown before the first tick.
// An empty list means that text never ticks.
struct CountCase {
    RecordedMatch match;
    Seq kills, coins, waves;
};

TEST(Counter, EachTextCountsUpInItsStepsAndEndsAtTheMatchValue) {
    // Kills step by two and coins by three while that much is left, then by one. Five kills show
    // 2, 4, 5; seven coins show 3, 6, 7; two coins are short of a full step and show 1, 2. Waves
    // step by one.
    const CountCase cases[] = {
        {{5, 7, 2}, {"2", "4", "5"}, {"3", "6", "7"}, {"1", "2"}},
        {{1, 2, 1}, {"1"}, {"1", "2"}, {"1"}},
        {{2, 3, 0}, {"2"}, {"3"}, {}},
        {{6, 4, 3}, {"2", "4", "6"}, {"3", "4"}, {"1", "2", "3"}},
        {{0, 0, 0}, {}, {}, {}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.match.kills << " kills, " << c.match.coins << " coins");
        ResultsWorld rw(c.match);
        const ShownSequence seq = Record(rw);
        EXPECT_TRUE(rw.counter->hasCountedUp);
        EXPECT_EQ(seq.kills, c.kills);
        EXPECT_EQ(seq.coins, c.coins);
        EXPECT_EQ(seq.waves, c.waves);
    }
}

TEST(Counter, TicksEveryTenthOfASecondBelow280KillsAndFasterFrom280) {
    const std::pair<int, double> cases[] = {{79, 0.1},   {80, 0.1},   {200, 0.1},  {279, 0.1},
                                            {280, 0.09}, {300, 0.09}, {2000, 0.09}};
    for (const auto& [kills, interval] : cases) {
        SCOPED_TRACE(testing::Message() << kills << " kills");
        // The 1 ms frames make the tick times exact enough to tell 0.1 s from 0.09 s, and the fall
        // point of 0 keeps launches out of the run.
        ResultsWorld rw({kills, 0, 0}, 0, 0.001f);
        ShownSequence seq;
        // The loop ends only at the twelfth change of the text, so a case needs enough kills for
        // twelve ticks. The smallest, 79, gives forty: 39 steps of two and one of one.
        while (seq.killTimes.size() < 12) {
            const std::string before = rw.kills->text;
            rw.Frame();
            if (rw.kills->text != before) seq.killTimes.push_back(rw.Time());
        }
        EXPECT_NEAR(seq.killTimes.front(), 1.0, 0.002) << "the first tick waits one second";
        // Averaging the ten gaps between the second and the twelfth tick spreads a one-frame error
        // of 1 ms to 0.1 ms per gap, well inside the tolerance.
        EXPECT_NEAR((seq.killTimes[11] - seq.killTimes[1]) / 10.0, interval, 0.0005);
    }
}

TEST(Counter, EmptyMatchShowsItsFirstWaveTickThreeSecondsIn) {
    // The empty kill tick falls at 1.0 and the empty coin tick at 2.0, each followed by a one
    // second pause, so the wave ticks at 3.0. The two checks sit 0.02 s either side of it.
    ResultsWorld rw(RecordedMatch{0, 0, 1});
    while (rw.Time() < 2.98) rw.Frame();
    EXPECT_EQ(rw.waves->text, "0") << "the kill and coin phases each spend one empty tick and a pause";
    while (rw.Time() < 3.02) rw.Frame();
    EXPECT_EQ(rw.waves->text, "1");
    EXPECT_FALSE(rw.counter->hasCountedUp) << "the pop-in waits for one more tick";
}

TEST(Counter, CoinsStartOneSecondAfterTheLastKillTick) {
    // 3 kills tick at 1.0 (2) and 1.1 (3); 1.2 is the empty tick that ends the phase.
    ResultsWorld rw(RecordedMatch{3, 3, 0});
    while (rw.Time() < 2.18) rw.Frame();
    EXPECT_EQ(rw.kills->text, "3");
    EXPECT_EQ(rw.coins->text, "0");
    while (rw.Time() < 2.22) rw.Frame();
    EXPECT_EQ(rw.coins->text, "3");
}

TEST(Counter, PopsTheButtonsInOnlyAfterTheLastWave) {
    ResultsWorld rw(RecordedMatch{2, 0, 2});
    // Kills 1.0 and 1.1 (empty), coins 2.1 (empty), waves 3.1, 3.2 and the empty tick at 3.3.
    while (rw.Time() < 3.28) rw.Frame();
    EXPECT_EQ(rw.waves->text, "2");
    // The text already shows the last wave here, so the final value alone must not trigger the
    // pop-in.
    EXPECT_FALSE(rw.panel->GetBool("PopIn"));
    while (rw.Time() < 3.32) rw.Frame();
    EXPECT_TRUE(rw.panel->GetBool("PopIn"));
    EXPECT_TRUE(rw.counter->hasCountedUp);
}

TEST(Counter, EndlessMatchShowsTheTimePanelInsteadOfTheWaves) {
    ResultsWorld endless({4, 0, 1, true, "03:07"});
    endless.Frame();
    EXPECT_TRUE(endless.time->gameObject().Parent()->ActiveInHierarchy());
    EXPECT_FALSE(endless.waves->gameObject().Parent()->ActiveInHierarchy());
    EXPECT_EQ(endless.time->text, "03:07");

    ResultsWorld waves({4, 0, 3, false, ""});
    waves.Frame();
    EXPECT_FALSE(waves.time->gameObject().Parent()->ActiveInHierarchy());
    EXPECT_TRUE(waves.waves->gameObject().Parent()->ActiveInHierarchy());
    EXPECT_EQ(waves.time->text, "00:00");
}

TEST(Counter, EndsTheCoinDoublerOnItsFirstFrame) {
    for (const bool armed : {true, false}) {
        ResultsWorld rw(RecordedMatch{3, 3, 1, false, "", armed});
        EXPECT_EQ(rw.record->CoinDoubler, armed) << "untouched before the first frame";
        rw.Frame();
        EXPECT_FALSE(rw.record->CoinDoubler);
    }
}

// The fall point is compared with the values the text really shows, not with each number passed on
// the way. With 13 kills and a fall point of 3 the steps skip 3 and 9, so only 6 and 12 launch.
struct LaunchCase {
    RecordedMatch match;
    int fallPoint;
    int zombies, coins;  // clones expected once the count-up is done
};

TEST(Counter, LaunchesAtMultiplesOfTheFallPointBelow250) {
    const LaunchCase cases[] = {
        {{13, 10, 0}, 3, 2, 3},    // kills 6, 12; coins 3, 6, 9
        {{13, 10, 0}, 0, 0, 0},    // a fall point of 0 launches nothing
        {{9, 1, 0}, 3, 2, 0},      // 2, 4, 6, 8, 9: the odd last step counts too
        {{250, 0, 0}, 2, 124, 0},  // 2 .. 248 launch, 250 does not
        {{249, 0, 0}, 249, 1, 0},  // 249 is the last count that still launches
        {{251, 0, 0}, 250, 0, 0},  // 250 does not
        {{0, 252, 0}, 249, 0, 1},  // coins are bounded the same way: 249 launches
        {{0, 252, 0}, 252, 0, 0},  // 252 does not
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.match.kills << " kills, " << c.match.coins << " coins, fall point " << c.fallPoint);
        ResultsWorld rw(c.match, c.fallPoint, 0.02f);
        rw.RunToEnd();
        EXPECT_EQ(rw.CountNamed("LaunchedZombie"), c.zombies);
        EXPECT_EQ(rw.CountNamed("LaunchedCoin"), c.coins);
    }
}

TEST(Counter, LaunchesAppearAtTheShooter) {
    // The kills show 2, 4, 6 and the coins show 3, so a fall point of 3 launches one clone of each
    // kind.
    ResultsWorld rw({6, 3, 0}, 3, 0.02f);
    rw.RunToEnd();
    for (const auto& o : rw.world().ActiveScene().Objects()) {
        if (o->name != "LaunchedZombie" && o->name != "LaunchedCoin") continue;
        const Vec3 p = o->transform().Position();
        EXPECT_NEAR(p.x, -2.0f, 1e-5f);
        EXPECT_NEAR(p.y, 0.5f, 1e-5f);
        EXPECT_NEAR(p.z, 1.0f, 1e-5f);
    }
}

TEST(Counter, CameraShakesWithinATenthWhileCountingAndRestsWhereItStopped) {
    ResultsWorld rw({40, 0, 0}, 0, 0.02f);
    bool moved = false;
    // Forty kills need twenty ticks, from 1.0 s to about 2.9 s, so the count is still running when
    // this loop ends.
    while (rw.Time() < 1.5) {
        rw.Frame();
        const Vec3 off = rw.camera->transform().Position() - ResultsWorld::kCameraRest;
        moved = moved || glm::length(off) > 1e-4f;
        // The bound holds for each axis on its own, so the whole offset may be longer than the
        // reach.
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::fabs(off[i]), ZombieShooter::kShakeReach + 1e-5f);
    }
    EXPECT_TRUE(moved);
    rw.RunToEnd();
    // The camera may stop away from its rest position. The rule is only that it no longer moves.
    const Vec3 stopped = rw.camera->transform().Position();
    for (int i = 0; i < 30; ++i) rw.Frame();
    EXPECT_EQ(rw.camera->transform().Position(), stopped) << "no shake once the count-up is done";
}

TEST(Counter, BadRecordValuesEndTheCountWithoutTicks) {
    // Negative amounts must end each phase like an empty one. A loop that waited for the shown
    // value to equal the target would never finish.
    ResultsWorld rw(RecordedMatch{-5, -3, -1});
    const ShownSequence seq = Record(rw);
    EXPECT_TRUE(rw.counter->hasCountedUp);
    EXPECT_TRUE(seq.kills.empty() && seq.coins.empty() && seq.waves.empty());
}

}  // namespace
}  // namespace dw::test
