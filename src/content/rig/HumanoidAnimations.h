// The clips and controllers of the segmented humanoid: hero locomotion and weapon poses, hurt
// reactions, zombie moves, shop victory dances and dizziness. Built once, shared by every figure.
#pragma once

#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSet.h"
#include "platform/anim/AnimatorController.h"

namespace dw {

class HumanoidAnimations {
public:
    // Clip names: "Idle", "Walk", "Run", "RunBack", "StrafeL", "StrafeR", "Aim", "Fire", "FireLoop",
    // "Reload", "Hurt1".."Hurt3", "AimSmall"/"FireSmall" (and Mid, Big, Heavy), "ZombieWalk",
    // "ZombieRun", "ZombieAttack", "ZombieShoot", "Victory1".."Victory3", "Dizzy".
    static AnimClipRef Clip(std::string_view name);

    // Hero: floats "Forward"/"Turn" blend idle, walk, run, back and strafes on the whole body; an
    // upper-body layer holds the weapon pose with the bool "RapidFire", the triggers "Boom" and
    // "Reload", and any-state triggers "Hurt1".."Hurt3".
    static ControllerRef Hero();
    // The hero's weapon sets by weapon type 0 small, 1 mid, 2 big, 3 heavy; nullptr for other types.
    static AnimationSetRef WeaponSet(int weaponType);
    // Zombie: walk (or run) while the bool "Attack" is false, attack while true, trigger "Shoot".
    static ControllerRef Zombie(bool runner);
    // Shop figure: int "VictoryNum" 1..3 plays a dance once (100 plays none), trigger "Dizzy".
    static ControllerRef ShopFigure();
};

}  // namespace dw
