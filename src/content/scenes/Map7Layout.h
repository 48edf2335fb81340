// The Snowfield's place: its cold light and sky, and the fenced, snowed-in edge of town the match is
// played in.
#pragma once

#include "match/GameLogic.h"
#include "platform/core/Math.h"

namespace dw {

class World;

class Map7Layout {
public:
    static constexpr float kGroundY = GameLogic::kDropHeight;
    // The fenced field spans -kHalfSize..kHalfSize on x and z.
    static constexpr float kHalfSize = 15.0f;

    // Spawn points along the fences and the snowed-in lane, local to the match driver at the centre.
    static constexpr Vec3 kSpawnPoints[] = {
        {0, 0, 13.8f},     {0, 0, -13.8f},      {13.8f, 0, 0},      {-13.8f, 0, -1.5f}, {-13.6f, 0, 13.6f},
        {13.6f, 0, 13.6f}, {-13.6f, 0, -13.6f}, {13.6f, 0, -13.6f}, {-5.5f, 0, 13.8f},  {6.0f, 0, -13.8f},
    };
    static constexpr Vec3 kHeroStarts[] = {{0, 0, 0}, {-1.8f, 0, 1.6f}, {1.8f, 0, -1.6f}};
    // The special-gun pickups, by gun number: on open snow, clear of every prop.
    static constexpr Vec3 kSpecialPickups[] = {{-8.0f, 0, 1.5f}, {7.5f, 0, 0.5f}, {0, 0, -8.0f}};
    // Lamps lit at night, on the ground plane.
    static constexpr Vec2 kLampLights[] = {{1.5f, 6.0f}, {-1.5f, -6.0f}, {-9.2f, 4.2f}, {9.0f, -4.2f}};

    static Vec3 OnGround(const Vec3& p) { return {p.x, kGroundY + p.y, p.z}; }

    // Pale sun, snow-light ambient and the grey-blue fog of a winter day.
    static void BuildAtmosphere(World& w);
    // Ground, fences, cabins, pines and the rest, with their colliders and navigation roles.
    static void BuildLayout(World& w);
};

}  // namespace dw
