// The Highway's place: its daylight and haze, and the closed-off stretch of highway at the city's edge
// the match is played on, with the slip road beside it where traffic still runs.
#pragma once

#include "match/GameLogic.h"
#include "platform/core/Math.h"

namespace dw {

class World;

class Map8Layout {
public:
    static constexpr float kGroundY = GameLogic::kDropHeight;
    // The barricades close the stretch at |x| = kEndX; the sound wall closes it at z = kNorthZ and
    // the barrier beside the slip road at z = kSouthZ.
    static constexpr float kEndX = 15.5f;
    static constexpr float kNorthZ = 15.3f;
    static constexpr float kSouthZ = -14.6f;
    // The slip road's lane, where the traffic drives east: |z - kSlipZ| below kSlipHalf.
    static constexpr float kSlipZ = -13.3f;
    static constexpr float kSlipHalf = 1.05f;
    // Where the traffic enters and where its road ends, both hidden beyond the bridges.
    static constexpr float kTrafficStartX = -23.0f;
    static constexpr float kTrafficEndX = 23.0f;

    // Spawn points on the verge, the lanes, the shoulder and the slip road's ends (where the zombies come
    // in under the bridges), local to the match driver at the centre.
    static constexpr Vec3 kSpawnPoints[] = {
        {0, 0, 13.0f},      {-13.0f, 0, 13.0f}, {13.0f, 0, 13.0f}, {-13.8f, 0, 5.0f},   {13.8f, 0, 5.0f},
        {-13.8f, 0, -5.0f}, {13.8f, 0, -5.0f},  {0, 0, -9.8f},     {-14.6f, 0, -13.3f}, {14.6f, 0, -13.3f},
    };
    // In the crossover gap of the median, and a lane either side of it.
    static constexpr Vec3 kHeroStarts[] = {{0, 0, 0}, {-1.5f, 0, 2.5f}, {1.5f, 0, -2.5f}};
    static constexpr Vec3 kSpecialPickups[] = {{-6.0f, 0, -3.5f}, {6.5f, 0, 5.8f}, {0, 0, -7.0f}};

    static Vec3 OnGround(const Vec3& p) { return {p.x, kGroundY + p.y, p.z}; }

    // A clear day's sun, sky and the haze over the city.
    static void BuildAtmosphere(World& w);
    // Ground, lanes, barriers, walls, bridges and wrecks, with their colliders and navigation roles.
    static void BuildLayout(World& w);
};

}  // namespace dw
