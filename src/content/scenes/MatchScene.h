// What every map scene shares: the hero, the HUD, the camera rig, the pools and the match driver
// with its spawn points. A map builds its own place (light, layout, hazards, weather) around it.
#pragma once

#include <array>
#include <span>

#include "match/GameLogic.h"
#include "platform/core/Math.h"

namespace dw {

class GameObject;
class NavMeshSurface;
class World;

// A map's designer values for the shared part of its scene. Positions are on the ground plane
// (y is added from the drop height) unless said.
struct MatchSceneDesc {
    // Pool amount of one zombie kind, by pool name ("runner", "citizen", ..., "sheriff").
    struct PoolAmount {
        const char* kind;
        int amount;
    };
    // The wave-1 kinds are deep enough for a whole wave alive; the sheriff pool fills only in the
    // maps that have sheriffs.
    static constexpr PoolAmount kDefaultPools[] = {
        {"runner", 6},   {"popo", 6}, {"builder", 6}, {"simple", 12}, {"punk", 6}, {"giant", 4},
        {"citizen", 12}, {"emo", 6},  {"beard", 12},  {"nerd", 6},    {"cool", 6}, {"sheriff", 6},
    };

    std::span<const Vec3> spawnPoints;     // local to the driver
    std::array<Vec3, 3> heroStarts{};      // the first is where a hero built by the scene stands
    std::array<Vec3, 3> specialPickups{};  // by special gun number 1..3
    Vec3 driverPos{0, 0, 0};               // the driver's place; spawn points hang under it
    Vec3 poolCorner{-12, 0, 12};           // where pooled objects are built, out of the hero's way
    std::span<const PoolAmount> pools{kDefaultPools};
    int powerUpsEach = 3;
    bool isEndless = false;
    float endlessDelay = 1.0f;
    int maxEndless = 40;
    int difficulty = 1;
};

class MatchScene {
public:
    static Vec3 OnGround(const Vec3& p) { return {p.x, GameLogic::kDropHeight + p.y, p.z}; }

    // The navigation surface a map bakes on `root`, sized for its walkers (zombies, dogs and the
    // hero: 0.2 units round, 0.8 tall, steps up to 0.2) at a 0.1-unit cell.
    static NavMeshSurface* WalkableSurface(GameObject& root);

    // Builds the shared part in the order the driver needs (pools, hero, HUD, specials, camera rig,
    // world canvas, driver). With placeHero the default selection is placed; without it the
    // roster (the object named "PlayerMaker") builds the chosen hero. Returns the driver.
    static GameLogic* Build(World& world, const MatchSceneDesc& desc, bool placeHero);
};

}  // namespace dw
