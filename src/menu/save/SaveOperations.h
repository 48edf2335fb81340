// The load and save operations of the game's stores, with their copy rules: what a loaded record
// changes in the live state and how a saved record is built from it. Loads leave every value as it
// is when the file is missing or unreadable; saves always build a fresh record from the live state.
#pragma once

#include <span>

#include "menu/save/HeroData.h"
#include "menu/save/MapData.h"
#include "menu/save/ShopItem.h"
#include "menu/save/WeaponData.h"
#include "platform/core/DataFolder.h"

namespace dw {

class SaveOperations {
public:
    static void LoadCoins(const DataFolder& folder, int& myMoney);
    static void LoadExtra(const DataFolder& folder, bool& showRateOption);
    static bool SaveCoins(const DataFolder& folder, int myMoney);
    // The store page was opened: the rate button is not offered again.
    static bool SaveExtra(const DataFolder& folder);

    // The hero shop's loads; the shop calls them in this order on its creation.
    static void LoadHeroes(const DataFolder& folder, std::span<ShopItem> heroes, int& currentId);
    static void LoadCurWPN(const DataFolder& folder, int& selectedWeaponId);
    static void LoadMaps(const DataFolder& folder, std::span<ShopItem> maps);
    static bool SaveHeroes(const DataFolder& folder, std::span<const ShopItem> heroes);
    static bool SaveMaps(const DataFolder& folder, std::span<const ShopItem> maps);

    // The weapon shop's: `currentWeapon` is PlayerMaker's, `selectedWeaponId` the shop's.
    static void LoadWeapons(const DataFolder& folder, std::span<ShopItem> guns, int& currentWeapon,
                            int& selectedWeaponId);
    // Writes the gun flags; when `full`, then the gun in focus (`focusedId`) as the selected weapon.
    static bool SaveWeapons(const DataFolder& folder, std::span<const ShopItem> guns, bool full,
                            int focusedId);
    static bool SaveWeaponToCur(const DataFolder& folder, int focusedId);

    // Copy rules. Entries are copied while i is below the stored lengths and the shop's count; the
    // last selected entry wins.
    static void CopyHeroes(const HeroData& d, std::span<ShopItem> heroes, int& currentId);
    static void CopyMaps(const MapData& d, std::span<ShopItem> maps);
    static void CopyWeapons(const WeaponData& d, std::span<ShopItem> guns, int& currentWeapon,
                            int& selectedWeaponId);
    // Records as written: the shop's flags, then false up to the record's length.
    static HeroData HeroesOf(std::span<const ShopItem> heroes);
    static MapData MapsOf(std::span<const ShopItem> maps);
    static WeaponData WeaponsOf(std::span<const ShopItem> guns);
};

}  // namespace dw
