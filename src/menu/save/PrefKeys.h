// Keys of the stored preferences: the player's records and totals, and the display and sound
// switches. Values are 32-bit integers; a switch is on exactly when it stores 1.
#pragma once

namespace dw::prefkeys {

inline constexpr const char* kHighestKills = "highestKills";     // most kills in one wave-mode match
inline constexpr const char* kHighestKillsT = "highestKills_T";  // most kills in one endless match
inline constexpr const char* kHighestWaves = "highestWaves";     // highest wave count of one match
inline constexpr const char* kMaxTime = "maxTime";               // longest endless match, whole seconds
inline constexpr const char* kTotalKills = "totalKills";
inline constexpr const char* kTotalWaves = "totalWaves";
inline constexpr const char* kResolutionId = "resolutionId";  // 0 half, 1 three quarters, 2 full
inline constexpr const char* kAntiAliasing = "AntiAliasing";
inline constexpr const char* kShadows = "Shadows";
inline constexpr const char* kShake = "Shake";
inline constexpr const char* kMusic = "Music";

}  // namespace dw::prefkeys
