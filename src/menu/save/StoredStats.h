// The player's records and totals as the statistics screen shows them, read from the stored
// preferences (absent keys read 0).
#pragma once

#include <string>

namespace dw {

class StoredStats {
public:
    int highestKills = 0;
    int highestKillsT = 0;
    int highestWaves = 0;
    int maxTime = 0;  // seconds
    int totalKills = 0;
    int totalWaves = 0;

    // Reads the current world's stored preferences.
    static StoredStats Read();
    // Minutes and seconds, each at least two digits: 125 -> "02:05", 6000 -> "100:00"; a negative
    // stored time shows as "00:00".
    static std::string FormatTime(int seconds);
};

}  // namespace dw
