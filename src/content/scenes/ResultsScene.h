// Scene 5, the results screen: a lit stage where the match's kills, coins and waves count up while
// ragdoll zombies and coins are flung in, then the replay and menu buttons pop in.
#pragma once

#include "platform/core/Math.h"

namespace dw {

class World;

class ResultsScene {
public:
    static constexpr int kBuildIndex = 5;

    // Launch designer values. With kills counted in steps of 2 and coins in steps of 3, a fallPoint
    // of 3 flings a zombie every third kill tick (kills 6, 12, ...) and a coin at every coin tick;
    // launches stop at 250 counted, so the screen holds at most 42 ragdolls and 83 coins.
    static constexpr int kFallPoint = 3;
    static constexpr Vec3 kLaunchForce{9.0f, 30.0f, 3.0f};  // newton-seconds on the hips or the coin
    static constexpr float kCoinMass = 6.0f;                // kg: the same impulse flies a coin as high

    static void Build(World& w);
};

}  // namespace dw
