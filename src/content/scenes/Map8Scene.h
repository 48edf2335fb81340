// Scene 8, the Highway: a closed stretch of highway at the city's edge with traffic on its slip road,
// played in endless mode (always day and dry); sheriffs come with the stream and meteors fall.
#pragma once

#include "platform/core/Math.h"

namespace dw {

class World;

class Map8Scene {
public:
    static constexpr int kBuildIndex = 8;
    // Designer values of its endless stream.
    static constexpr float kEndlessDelay = 1.3f;  // seconds between spawns
    static constexpr int kMaxEndless = 24;        // alive at once
    static constexpr int kSheriffs = 8;
    // Meteors: this many, one dropped every kMeteorInterval seconds somewhere in the stretch.
    static constexpr int kMeteors = 4;
    static constexpr float kMeteorInterval = 5.0f;
    static constexpr Vec3 kMeteorCentre{0, 0, 0.5f};
    static constexpr Vec2 kMeteorHalfSize{13.5f, 13.5f};

    static void Build(World& world);
    // Without a placed hero: the roster (the object named "PlayerMaker") builds the chosen one.
    static void BuildForRoster(World& world);
};

}  // namespace dw
