// The end-of-match records as the statistics keys mean them: the best endless time compares the
// running seconds as a float and stores whole seconds; equal bests stay as they are.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "menu/save/PrefKeys.h"
#include "menu/save/StoredStats.h"
#include "platform/core/Prefs.h"

namespace dw::test {
namespace {

struct RecordCase {
    const char* name;
    bool endless;
    float frameTime;
    int frames;
    int kills;
    int storedBest;  // maxTime and both kill records before the match; -1: absent
    int wantMaxTime, wantKillsT, wantKills;
    bool wantTimeKey = true;
};

TEST(EndOfMatchRecords, BestsAreBeatenOnlyWhenExceeded) {
    const RecordCase cases[] = {
        {"FiftyNinePointNineBeatsFiftyNine", true, 0.1f, 599, 59, 59, 59, 59, 59},
        {"FiftyNinePointZeroDoesNotBeatFiftyNine", true, 0.25f, 236, 60, 59, 59, 60, 59},
        {"EqualEndlessKillsKeepTheBest", true, 0.25f, 4, 59, 59, 59, 59, 59},
        {"EqualWaveKillsKeepTheBest", false, 0.25f, 4, 59, 59, 59, 59, 59},
        {"OneMoreWaveKillBeatsTheBest", false, 0.25f, 4, 60, 59, 59, 59, 60},
        // Half a second beats an absent best of 0 and stores 0 whole seconds.
        {"HalfASecondBeatsNoBest", true, 0.25f, 2, 0, -1, 0, 0, 0, true},
        {"WaveModeNeverStoresATime", false, 0.25f, 2, 0, -1, 0, 0, 0, false},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        MatchWorld m({.endless = c.endless, .frameTime = c.frameTime});
        if (c.storedBest >= 0) {
            Prefs::SetInt(prefkeys::kMaxTime, c.storedBest);
            Prefs::SetInt(prefkeys::kHighestKillsT, c.storedBest);
            Prefs::SetInt(prefkeys::kHighestKills, c.storedBest);
        }
        m.Frames(c.frames);
        m.logic->killCount = c.kills;
        m.logic->SaveStats();
        const StoredStats s = StoredStats::Read();
        EXPECT_EQ(s.maxTime, c.wantMaxTime);
        EXPECT_EQ(s.highestKillsT, c.wantKillsT);
        EXPECT_EQ(s.highestKills, c.wantKills);
        EXPECT_EQ(Prefs::HasKey(prefkeys::kMaxTime), c.wantTimeKey);
        EXPECT_EQ(s.totalKills, c.kills) << "the total is rewritten after every match";
    }
}

}  // namespace
}  // namespace dw::test
