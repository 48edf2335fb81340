// The rail yard's place: its overcast light, the fenced freight yard the match is played in, the
// world beyond its fences, and the trains of its main line.
#pragma once

#include "match/GameLogic.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace dw {

class World;

class Map6Layout {
public:
    static constexpr float kGroundY = GameLogic::kDropHeight;
    // The yard spans -kHalfSize..kHalfSize on x and z inside its fences and sheds.
    static constexpr float kHalfSize = 15.0f;
    static constexpr float kMetre = 0.42f;  // world units per metre: the figures' scale
    // The main line crosses the yard from east to west at this z; trains run on it.
    static constexpr float kMainLineZ = 10.0f;
    // The two sidings in the south half, where wagons stand as cover.
    static constexpr float kSidingAZ = -4.5f;
    static constexpr float kSidingBZ = -9.0f;
    // Where a train starts (the front of the locomotive, east of the yard) and where its line ends
    // (the buffer tagged "Respawn", west of the yard), on x along the main line.
    static constexpr float kTrainStartX = 50.0f;
    static constexpr float kLineEndX = -54.0f;
    static constexpr float kTrainSpeed = 8.0f;  // units per second
    static constexpr int kTrainCount = 2;
    // The overcast day: its ambient light and the pale sky the haze fades into.
    static constexpr Color kOvercastAmbient{0.64f, 0.65f, 0.68f};
    static constexpr Color kOvercastSky{0.66f, 0.70f, 0.74f};

    // Spawn points, local to the match driver at the centre: by the goods shed beyond the main line,
    // at the fences, among the sheds and the stacks.
    static constexpr Vec3 kSpawnPoints[] = {
        {-11.0f, 0, 13.0f}, {-2.0f, 0, 12.8f},   {4.5f, 0, 12.6f},  {-13.5f, 0, 2.5f},  {13.5f, 0, 3.0f},
        {12.0f, 0, -13.0f}, {-13.0f, 0, -12.8f}, {2.0f, 0, -13.5f}, {-13.3f, 0, -6.8f}, {11.5f, 0, -6.8f},
    };
    // Where the hero may start, in the open yard between the platform and the sidings.
    static constexpr Vec3 kHeroStarts[] = {{0, 0, 0}, {-2, 0, 1.5f}, {2, 0, -1.5f}};
    // Where the special-gun pickups lie: on the platform, beside the sleepers, by the tank wagon.
    static constexpr Vec3 kSpecialPickups[] = {{-4.0f, 0, 8.0f}, {9.5f, 0, 0.5f}, {-5.0f, 0, -6.8f}};
    // Floodlight masts, lit at night (ground plane).
    static constexpr Vec2 kMasts[] = {{-12.5f, 6.5f}, {12.5f, 6.5f}, {12.5f, -11.0f}, {-3.0f, -12.5f}};

    static Vec3 OnGround(const Vec3& p) { return {p.x, kGroundY + p.y, p.z}; }
    // Height of the rail heads above the ground, where trains and wagons stand.
    static float RailTop();

    // Overcast sun, sky and fog.
    static void BuildAtmosphere(World& w);
    // Ground, track, sheds, wagons, containers and the rest with their colliders and navigation roles,
    // the world beyond the fences, and the main line's trains and its end.
    static void BuildLayout(World& w);
};

}  // namespace dw
