// Scene 8, the Highway: a closed stretch of highway at the city's edge with traffic on its slip road,
// played in endless mode (always day and dry); sheriffs come with the stream.
#pragma once

namespace dw {

class World;

class Map8Scene {
public:
    static constexpr int kBuildIndex = 8;
    // Designer values of its endless stream.
    static constexpr float kEndlessDelay = 1.3f;  // seconds between spawns
    static constexpr int kMaxEndless = 24;        // alive at once
    static constexpr int kSheriffs = 8;

    static void Build(World& world);
    // Without a placed hero: the roster (the object named "PlayerMaker") builds the chosen one.
    static void BuildForRoster(World& world);
};

}  // namespace dw
