// The hero's figures for the run report: health, alive, coins of the match, and the scenes entered.
#pragma once

namespace dw {

// Kept across scene loads, so a report written on the results screen still tells how the hero
// ended. The scenes are reported from the program's start once Register has run (the scene
// catalogue calls it); the hero's figures once a hero has entered a scene.
class HeroRecord {
public:
    static void Register();  // once per process; later calls do nothing
    static void Enter(float health);
    static void Health(float health);
    static void Coins(int collected);
};

}  // namespace dw
