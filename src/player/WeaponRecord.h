// The weapon figures of the run report: shots fired, and the hero and weapon ids in play.
#pragma once

namespace dw {

// Kept across scene loads, so a report written on the results screen still tells the match's figures.
class WeaponRecord {
public:
    // A hero with the given ids entered a map; the shot count starts again.
    static void Armed(int heroId, int weaponId);
    static void Shot();
    static long long ShotsFired();

private:
    static void Register();
};

}  // namespace dw
