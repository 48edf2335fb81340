// The hero's figures for the run report: health, alive, coins of the match, and the scenes entered.
#pragma once

namespace dw {

// Kept across scene loads, so a report written on the results screen still tells how the hero
// ended. Registers its report contributor the first time a hero enters a scene.
class HeroRecord {
public:
    static void Enter(float health);
    static void Health(float health);
    static void Coins(int collected);

private:
    static void Register();
};

}  // namespace dw
