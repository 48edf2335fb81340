// Statistics read from the stored preferences.
#include "menu/save/StoredStats.h"

#include <cstdio>

#include "menu/save/PrefKeys.h"
#include "platform/core/Prefs.h"

namespace dw {

// Collects the stored counters into one object and formats a number of seconds as text for
// display.
StoredStats StoredStats::Read() {
    StoredStats s;
    s.highestKills = Prefs::GetInt(prefkeys::kHighestKills, 0);
    s.highestKillsT = Prefs::GetInt(prefkeys::kHighestKillsT, 0);
    s.highestWaves = Prefs::GetInt(prefkeys::kHighestWaves, 0);
    s.maxTime = Prefs::GetInt(prefkeys::kMaxTime, 0);
    s.totalKills = Prefs::GetInt(prefkeys::kTotalKills, 0);
    s.totalWaves = Prefs::GetInt(prefkeys::kTotalWaves, 0);
    return s;
}

std::string StoredStats::FormatTime(int seconds) {
    // In C++ the remainder of a negative number is negative, so without this clamp -5 would print
    // a minus sign in the seconds.
    if (seconds < 0) seconds = 0;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

}  // namespace dw
