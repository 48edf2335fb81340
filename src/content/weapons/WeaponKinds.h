// The 17 guns of the weapon shop and the 3 special guns: one table of designer values, the gun
// templates built from it with their projectile templates, and the special-gun pickups.
#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace dw {

class GameObject;
class World;

class WeaponKinds {
public:
    static constexpr int kCount = 17;        // guns of the shop, ids 0..16
    static constexpr int kSpecialCount = 3;  // special guns 1..3

    // Template names in the roster's declaration order (pixelGun first, RocketLauncher last).
    static std::string_view NameAt(int index);
    // The shop's id (0 BlackPistol, 1 heavyPistol, ... 16 RocketLauncher); any other id gives
    // pixelGun.
    static std::string_view NameForId(int id);
    // A gun template by its name (tagged "RealWPN"), or nullptr.
    static TemplateRef TemplateFor(std::string_view name);
    static TemplateRef TemplateForId(int id) { return TemplateFor(NameForId(id)); }
    // Special gun 1 (nyan gun), 2 (rainbow beam) or 3 (gold blaster), untagged; nullptr otherwise.
    static TemplateRef Special(int number);
    // A pickup lying at `pos` that hands special gun `number` to the hero for a while.
    static GameObject* MakeSpecialPickup(World& w, int number, const Vec3& pos);
    // The model of shop gun `id` alone (no controls, physics or sounds), for display: a child of
    // `parent` centred on it, muzzle along the parent's +x, scaled to `length` units end to end, or
    // less where that would make it taller than `maxHeight`.
    static GameObject* BuildDisplayModel(World& w, int id, GameObject& parent, float length, float maxHeight);
    // The layers of the hero's projectiles: they never meet the hero, bones or other projectiles.
    static void ConfigureLayers();
};

}  // namespace dw
