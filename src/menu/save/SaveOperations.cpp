// The copy rules between the saved records and the live shop entries and wallet.
#include "menu/save/SaveOperations.h"

#include <algorithm>

#include "menu/save/SaveFiles.h"

namespace dw {

// Carries values between the live shop state and the saved records. A load decodes into a local
// record and copies from it only on Loaded, so the caller's variables keep their values in the
// other cases. A save builds a new record from the arguments and does not read the old file first.
// Shop lists go through the Copy functions on the way in and the Of functions on the way out, with
// the list index serving as the id in both directions.
void SaveOperations::LoadCoins(const DataFolder& folder, int& myMoney) {
    CoinBank bank;
    if (SaveFiles::Load(folder, bank) == SaveFiles::LoadResult::Loaded) myMoney = bank.totalCoins;
}

void SaveOperations::LoadExtra(const DataFolder& folder, bool& showRateOption) {
    SaveExtraClass extra;
    if (SaveFiles::Load(folder, extra) == SaveFiles::LoadResult::Loaded) showRateOption = extra.showReview;
}

bool SaveOperations::SaveCoins(const DataFolder& folder, int myMoney) {
    CoinBank bank;
    bank.totalCoins = myMoney;
    return SaveFiles::Save(folder, bank);
}

// Takes no value because it can only switch the option off; a later LoadExtra that succeeds then
// sets showRateOption to false.
bool SaveOperations::SaveExtra(const DataFolder& folder) {
    SaveExtraClass extra;
    extra.showReview = false;
    return SaveFiles::Save(folder, extra);
}

void SaveOperations::LoadHeroes(const DataFolder& folder, std::span<ShopItem> heroes, int& currentId) {
    HeroData d;
    if (SaveFiles::Load(folder, d) == SaveFiles::LoadResult::Loaded) CopyHeroes(d, heroes, currentId);
}

// LoadWeapons also sets a selected weapon id, from a different file. When both calls are given the
// same variable, the later successful one decides.
void SaveOperations::LoadCurWPN(const DataFolder& folder, int& selectedWeaponId) {
    CurWeapon cur;
    if (SaveFiles::Load(folder, cur) == SaveFiles::LoadResult::Loaded) selectedWeaponId = cur.selectedWeapon;
}

void SaveOperations::LoadMaps(const DataFolder& folder, std::span<ShopItem> maps) {
    MapData d;
    if (SaveFiles::Load(folder, d) == SaveFiles::LoadResult::Loaded) CopyMaps(d, maps);
}

bool SaveOperations::SaveHeroes(const DataFolder& folder, std::span<const ShopItem> heroes) {
    return SaveFiles::Save(folder, HeroesOf(heroes));
}

bool SaveOperations::SaveMaps(const DataFolder& folder, std::span<const ShopItem> maps) {
    return SaveFiles::Save(folder, MapsOf(maps));
}

void SaveOperations::LoadWeapons(const DataFolder& folder, std::span<ShopItem> guns, int& currentWeapon,
                                 int& selectedWeaponId) {
    WeaponData d;
    if (SaveFiles::Load(folder, d) == SaveFiles::LoadResult::Loaded)
        CopyWeapons(d, guns, currentWeapon, selectedWeaponId);
}

bool SaveOperations::SaveWeapons(const DataFolder& folder, std::span<const ShopItem> guns, bool full,
                                 int focusedId) {
    const bool ok = SaveFiles::Save(folder, WeaponsOf(guns));
    if (!full) return ok;
    // SaveWeaponToCur stands left of the && so that it runs even when the flags could not be
    // written. The result is true only if both files were saved.
    return SaveWeaponToCur(folder, focusedId) && ok;
}

bool SaveOperations::SaveWeaponToCur(const DataFolder& folder, int focusedId) {
    CurWeapon cur;
    cur.selectedWeapon = focusedId;
    return SaveFiles::Save(folder, cur);
}

void SaveOperations::CopyHeroes(const HeroData& d, std::span<ShopItem> heroes, int& currentId) {
    // The arrays come from the file and can have any length, even different from each other, so
    // the shortest of the three bounds the loop. Shop entries past it keep their flags.
    const size_t n = std::min({d.heroBuy.size(), d.heroSelected.size(), heroes.size()});
    for (size_t i = 0; i < n; ++i) {
        heroes[i].bought = d.heroBuy[i];
        heroes[i].selected = d.heroSelected[i];
        // With stored selections {false, true, true} and three heroes, currentId ends as 2 while
        // heroes 1 and 2 both stay marked as selected. With no selection it is not touched.
        if (heroes[i].selected) currentId = static_cast<int>(i);
    }
}

void SaveOperations::CopyMaps(const MapData& d, std::span<ShopItem> maps) {
    const size_t n = std::min(d.mapBuy.size(), maps.size());
    for (size_t i = 0; i < n; ++i) maps[i].bought = d.mapBuy[i];
}

void SaveOperations::CopyWeapons(const WeaponData& d, std::span<ShopItem> guns, int& currentWeapon,
                                 int& selectedWeaponId) {
    const size_t n = std::min({d.weaponBuy.size(), d.weaponSelected.size(), guns.size()});
    for (size_t i = 0; i < n; ++i) {
        guns[i].bought = d.weaponBuy[i];
        guns[i].selected = d.weaponSelected[i];
        // Both ids change together and only on a selected entry, so a file without a selection
        // leaves them as they were.
        if (!guns[i].selected) continue;
        currentWeapon = static_cast<int>(i);
        selectedWeaponId = static_cast<int>(i);
    }
}

HeroData SaveOperations::HeroesOf(std::span<const ShopItem> heroes) {
    // The count goes to the constructor because the loop below indexes without a check and needs
    // arrays at least that long.
    HeroData d(heroes.size());
    for (size_t i = 0; i < heroes.size(); ++i) {
        d.heroBuy[i] = heroes[i].bought;
        d.heroSelected[i] = heroes[i].selected;
    }
    return d;
}

MapData SaveOperations::MapsOf(std::span<const ShopItem> maps) {
    MapData d(maps.size());
    for (size_t i = 0; i < maps.size(); ++i) d.mapBuy[i] = maps[i].bought;
    return d;
}

WeaponData SaveOperations::WeaponsOf(std::span<const ShopItem> guns) {
    // Five guns give 17 entries, of which 5 to 16 stay false; 20 guns give 20 entries.
    WeaponData d(guns.size());
    for (size_t i = 0; i < guns.size(); ++i) {
        d.weaponBuy[i] = guns[i].bought;
        d.weaponSelected[i] = guns[i].selected;
    }
    return d;
}

}  // namespace dw
