// The first map's place: its light and sky, and the walled city block the match is played in.
#pragma once

#include "match/GameLogic.h"
#include "platform/core/Math.h"

namespace dw {

class World;

class Map1Layout {
public:
    // The ground's top is the drop height, where pickups come to rest.
    static constexpr float kGroundY = GameLogic::kDropHeight;
    // The block spans -kHalfSize..kHalfSize on x and z inside its walls (figures are ~0.75 tall).
    static constexpr float kHalfSize = 15.0f;

    // Spawn points in the streets, local to the match driver (which stands at the centre).
    static constexpr Vec3 kSpawnPoints[] = {
        {0, 0, 13.5f},     {-13.5f, 0, 0},      {13.5f, 0, 0},      {0, 0, -13.5f}, {-13.5f, 0, 13.5f},
        {13.5f, 0, 13.5f}, {-13.5f, 0, -13.5f}, {13.5f, 0, -13.5f}, {-4, 0, 13.5f}, {4, 0, -13.5f},
    };
    // Where the hero may start, on the ground plane (y is added from kGroundY).
    static constexpr Vec3 kHeroStarts[] = {{0, 0, 0}, {-2, 0, 1.5f}, {2, 0, -1.5f}};
    // Where the special-gun pickups lie, by gun number: on the roads, clear of parked cars.
    static constexpr Vec3 kSpecialPickups[] = {{-8.5f, 0, 0}, {8.5f, 0, 0}, {0, 0, -8.5f}};

    static Vec3 OnGround(const Vec3& p) { return {p.x, kGroundY + p.y, p.z}; }

    // Sun, sky and fog.
    static void BuildAtmosphere(World& w);
    // Ground, walls, buildings and street furniture with their colliders and navigation roles.
    static void BuildLayout(World& w);
};

}  // namespace dw
