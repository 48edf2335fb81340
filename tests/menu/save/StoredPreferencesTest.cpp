// The stored records and settings as the statistics and settings screens read them.
#include <gtest/gtest.h>

#include "menu/save/PrefKeys.h"
#include "menu/save/StoredSettings.h"
#include "menu/save/StoredStats.h"
#include "platform/core/Prefs.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Writes integers through Prefs and checks what StoredStats::Read and StoredSettings::Read return
// for them, including the values used when nothing is stored. Each test or case builds its own
// TestWorld before touching the preferences. Formatting of the best time is checked separately, as
// a pure function of seconds.
TEST(StoredPreferences, FirstLaunchDefaults) {
    TestWorld tw;
    const StoredStats stats = StoredStats::Read();
    EXPECT_EQ(stats.highestKills, 0);
    EXPECT_EQ(stats.highestKillsT, 0);
    EXPECT_EQ(stats.highestWaves, 0);
    EXPECT_EQ(stats.totalKills, 0);
    EXPECT_EQ(stats.totalWaves, 0);
    EXPECT_EQ(StoredStats::FormatTime(stats.maxTime), "00:00");
    const StoredSettings s = StoredSettings::Read();
    EXPECT_EQ(s.resolutionId, 1);
    EXPECT_TRUE(s.shadows);
    EXPECT_TRUE(s.music);
    EXPECT_FALSE(s.antiAliasing);
    EXPECT_FALSE(s.shake);
}

// The test is for equality with 1, not for non-zero, so 2 and -1 count as off. Shadows and music
// default to on, so their off cases also show that a stored value overrides the default.
TEST(StoredPreferences, ASwitchIsOnOnlyAtExactlyOne) {
    struct Case {
        int stored;
        bool on;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        TestWorld tw;
        for (const char* key :
             {prefkeys::kAntiAliasing, prefkeys::kShadows, prefkeys::kShake, prefkeys::kMusic})
            Prefs::SetInt(key, c.stored);
        const StoredSettings s = StoredSettings::Read();
        EXPECT_EQ(s.antiAliasing, c.on);
        EXPECT_EQ(s.shadows, c.on);
        EXPECT_EQ(s.shake, c.on);
        EXPECT_EQ(s.music, c.on);
    }
}

TEST(StoredPreferences, StoredRecordsReadBack) {
    TestWorld tw;
    Prefs::SetInt(prefkeys::kHighestKills, 41);
    Prefs::SetInt(prefkeys::kHighestKillsT, 17);
    Prefs::SetInt(prefkeys::kHighestWaves, 6);
    Prefs::SetInt(prefkeys::kMaxTime, 125);
    Prefs::SetInt(prefkeys::kTotalKills, 900);
    Prefs::SetInt(prefkeys::kTotalWaves, 44);
    Prefs::SetInt(prefkeys::kResolutionId, 2);
    const StoredStats s = StoredStats::Read();
    EXPECT_EQ(s.highestKills, 41);
    EXPECT_EQ(s.highestKillsT, 17);
    EXPECT_EQ(s.highestWaves, 6);
    EXPECT_EQ(StoredStats::FormatTime(s.maxTime), "02:05");
    EXPECT_EQ(s.totalKills, 900);
    EXPECT_EQ(s.totalWaves, 44);
    EXPECT_EQ(StoredSettings::Read().resolutionId, 2);
}

TEST(StoredPreferences, BestTimeShowsMinutesAndSeconds) {
    // Minutes are the seconds divided by 60, padded to two digits but not capped: 125 gives 2 and
    // 5, shown as 02:05, and 6000 gives 100:00. Negative times show as zero.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},    {59, "00:59"},    {60, "01:00"}, {125, "02:05"},
        {5999, "99:59"}, {6000, "100:00"}, {-5, "00:00"}, {INT32_MAX, "35791394:07"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(StoredStats::FormatTime(seconds), shown) << seconds;
}

}  // namespace
}  // namespace dw::test
