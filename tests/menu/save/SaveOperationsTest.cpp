// The copy rules between the save files and the shops: stored arrays shorter or longer than the
// shop, the last selected entry winning, the written lengths, and which saves write which file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "menu/save/SaveFiles.h"
#include "menu/save/SaveOperations.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Checks how save records and shop lists are turned into each other, first in memory and then
// through files. Loading copies stored flags over the designer-set ShopItems and reports the
// selected index through reference parameters; saving builds records padded to a minimum length.
// The SaveCopyRules tests call the copy functions directly, with Items building shops from
// {bought, selected} pairs. The SaveOperationsTest fixture runs the public save and load calls
// against a temporary folder, where a missing file must leave the caller's variables as they were.
std::vector<ShopItem> Items(std::initializer_list<std::pair<bool, bool>> flags) {
    std::vector<ShopItem> v;
    for (const auto& [b, s] : flags) v.push_back({b, s});
    return v;
}

// One row of the table. The stored arrays may differ in length from each other as well as from the
// shop, and want is compared with the shop item by item after the copy.
struct HeroCase {
    const char* name;
    std::vector<bool> buy, selected;  // stored
    std::vector<ShopItem> shop;       // designer-set before the load
    std::vector<ShopItem> want;       // after the load
    int wantCurrent;                  // currentId after the load (starts at 0)
};

// An item is overwritten only while its index is below the shop size and below both stored
// lengths. Everything past that point keeps its designer flags.
TEST(SaveCopyRules, HeroesCopyWhileBelowTheStoredLengthsAndTheShop) {
    // In the first row the stored selection sits at index 2 of a two-item shop, so it is never
    // reached and current stays 0. In the third, items 0 and 2 both keep their selected flag and
    // only the index goes to the last one. In the fourth, the bought array has three entries but
    // the selected array has two, so item 2 stays unbought although its stored flag is true: the
    // shorter array ends the copy for both flags.
    const HeroCase cases[] = {
        {"StoredLongerThanShop",
         {true, false, true, true},
         {false, false, true, false},
         Items({{false, true}, {true, true}}),
         Items({{true, false}, {false, false}}),
         0},
        {"StoredShorterThanShopKeepsDesignerFlagsBeyond",
         {true, true},
         {false, true},
         Items({{false, false}, {false, false}, {true, true}}),
         Items({{true, false}, {true, true}, {true, true}}),
         1},
        {"LastSelectedWins",
         {true, true, true},
         {true, false, true},
         Items({{false, false}, {false, false}, {false, false}}),
         Items({{true, true}, {true, false}, {true, true}}),
         2},
        {"SelectedArrayShorterThanBought",
         {true, true, true},
         {false, true},
         Items({{false, false}, {false, false}, {false, true}}),
         Items({{true, false}, {true, true}, {false, true}}),
         1},
    };
    for (const HeroCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeroData d;
        d.heroBuy = c.buy;
        d.heroSelected = c.selected;
        std::vector<ShopItem> shop = c.shop;
        int current = 0;
        SaveOperations::CopyHeroes(d, shop, current);
        // The copy must not resize the shop. This is an ASSERT because the loop below indexes want
        // with the shop's size.
        ASSERT_EQ(shop.size(), c.want.size());
        for (size_t i = 0; i < shop.size(); ++i) {
            EXPECT_EQ(shop[i].bought, c.want[i].bought) << i;
            EXPECT_EQ(shop[i].selected, c.want[i].selected) << i;
        }
        EXPECT_EQ(current, c.wantCurrent);
    }
}

TEST(SaveCopyRules, AHeroAddedBelowTheStoredLengthLoadsAsNotOwned) {
    HeroData stored;  // written when the shop had 5 heroes: 30 entries
    stored.heroBuy[0] = stored.heroSelected[0] = true;
    std::vector<ShopItem> shop(32, ShopItem{true, false});  // hero 5 and 31 are new and designer-owned
    // Starts away from 0, so ending at 0 proves the index was assigned from the stored selection
    // of hero 0.
    int current = 7;
    SaveOperations::CopyHeroes(stored, shop, current);
    EXPECT_FALSE(shop[5].bought);
    EXPECT_TRUE(shop[30].bought) << "beyond the stored 30 entries the designer flags stay";
    EXPECT_TRUE(shop[31].bought);
    EXPECT_EQ(current, 0);
}

TEST(SaveCopyRules, MapsAndWeapons) {
    MapData maps;  // 3 entries
    // Each stored value is the opposite of the designer flag at the same index, so all three
    // checks need a real overwrite.
    maps.mapBuy = {false, true, false};
    std::vector<ShopItem> mapList = Items({{true, false}, {false, false}, {true, false}, {true, false}});
    SaveOperations::CopyMaps(maps, mapList);
    EXPECT_FALSE(mapList[0].bought);
    EXPECT_TRUE(mapList[1].bought);
    EXPECT_FALSE(mapList[2].bought);
    EXPECT_TRUE(mapList[3].bought) << "a fourth map is beyond the stored array";

    WeaponData guns;
    guns.weaponBuy[2] = guns.weaponSelected[2] = true;
    guns.weaponBuy[9] = guns.weaponSelected[9] = true;
    // The 12 guns are fewer than the record's 17 entries, so every designer flag is replaced. Guns
    // 2 and 9 are both stored as selected: the later one sets both output ids, while gun 2 still
    // keeps its own flag.
    std::vector<ShopItem> gunList(12, ShopItem{true, true});
    int currentWeapon = 0, selectedWeaponId = 0;
    SaveOperations::CopyWeapons(guns, gunList, currentWeapon, selectedWeaponId);
    EXPECT_EQ(currentWeapon, 9);
    EXPECT_EQ(selectedWeaponId, 9);
    EXPECT_FALSE(gunList[0].bought);
    EXPECT_TRUE(gunList[2].selected);

    WeaponData none;
    std::vector<ShopItem> unselected(3);
    // Two different values, so that a write to either variable, or a swap of the two, would be
    // noticed.
    int untouched = 4, untouchedId = 5;
    SaveOperations::CopyWeapons(none, unselected, untouched, untouchedId);
    EXPECT_EQ(untouched, 4) << "no selected gun stored: the current weapon is not touched";
    EXPECT_EQ(untouchedId, 5);
}

// The written length is the larger of the shop size and a minimum: 30 for heroes, 3 for maps and
// 17 for weapons. A shop of 4 gives 30, 4 and 17, and a shop of 31 gives 31 for all three.
TEST(SaveCopyRules, WrittenLengthsGrowOnlyPastTheirMinimum) {
    struct Case {
        size_t shop, heroLen, mapLen, gunLen;
    };
    for (const Case c : {Case{1, 30, 3, 17}, Case{3, 30, 3, 17}, Case{4, 30, 4, 17}, Case{17, 30, 17, 17},
                         Case{30, 30, 30, 30}, Case{31, 31, 31, 31}}) {
        SCOPED_TRACE(c.shop);
        std::vector<ShopItem> shop(c.shop, ShopItem{true, false});
        // Marks the last item, so the checks at index shop - 1 show that copying runs to the very
        // end of the shop.
        shop.back().selected = true;
        const HeroData h = SaveOperations::HeroesOf(shop);
        const MapData m = SaveOperations::MapsOf(shop);
        const WeaponData w = SaveOperations::WeaponsOf(shop);
        EXPECT_EQ(h.heroBuy.size(), c.heroLen);
        EXPECT_EQ(h.heroSelected.size(), c.heroLen);
        EXPECT_EQ(m.mapBuy.size(), c.mapLen);
        EXPECT_EQ(w.weaponBuy.size(), c.gunLen);
        EXPECT_TRUE(h.heroBuy[c.shop - 1]);
        EXPECT_TRUE(h.heroSelected[c.shop - 1]);
        // The entry after the shop exists only when padding was added. With 30 or 31 items the
        // index would be out of range.
        if (c.heroLen > c.shop) {
            EXPECT_FALSE(h.heroBuy[c.shop]) << "entries beyond the shop are written false";
        }
    }
}

// ---- whole operations against a data folder ---------------------------------------------------

class SaveOperationsTest : public ::testing::Test {
protected:
    TempDir dir;
    DataFolder folder{dir.path()};
    bool Exists(std::string_view name) const { return std::filesystem::exists(folder.PathOf(name)); }
};

TEST_F(SaveOperationsTest, FirstLaunchKeepsEveryDesignerValue) {
    // Every variable starts at a distinct, non-zero value, so a load that wrote a default for a
    // missing file would be caught.
    int money = 150, currentId = 2, selectedWeaponId = 3, currentWeapon = 4;
    bool showRate = true;
    std::vector<ShopItem> heroes = Items({{true, false}, {false, false}, {true, true}});
    std::vector<ShopItem> maps = Items({{true, false}});
    std::vector<ShopItem> guns = Items({{true, true}});
    SaveOperations::LoadCoins(folder, money);
    SaveOperations::LoadExtra(folder, showRate);
    SaveOperations::LoadHeroes(folder, heroes, currentId);
    SaveOperations::LoadCurWPN(folder, selectedWeaponId);
    SaveOperations::LoadMaps(folder, maps);
    // selectedWeaponId is handed to this call as well as to LoadCurWPN. When a stored gun is
    // selected this call sets the id too, so the later of the two calls decides; with no files,
    // neither may touch it.
    SaveOperations::LoadWeapons(folder, guns, currentWeapon, selectedWeaponId);
    EXPECT_EQ(money, 150);
    EXPECT_TRUE(showRate);
    EXPECT_EQ(currentId, 2);
    EXPECT_EQ(selectedWeaponId, 3);
    EXPECT_EQ(currentWeapon, 4);
    EXPECT_TRUE(heroes[2].selected);
    EXPECT_TRUE(maps[0].bought);
    EXPECT_TRUE(guns[0].selected);
}

TEST_F(SaveOperationsTest, ShopStateSurvivesTheMenuSceneLoadingAgain) {
    std::vector<ShopItem> heroes = Items({{true, false}, {true, true}, {false, false}});
    std::vector<ShopItem> maps = Items({{true, false}, {false, false}, {true, false}});
    ASSERT_TRUE(SaveOperations::SaveHeroes(folder, heroes));
    ASSERT_TRUE(SaveOperations::SaveMaps(folder, maps));
    ASSERT_TRUE(SaveOperations::SaveWeaponToCur(folder, 6));

    // New lists stand for the scene being built again: whatever is true in them afterwards came
    // from the files.
    std::vector<ShopItem> heroes2(3), maps2(3);
    int currentId = 0, selectedWeaponId = 0;
    SaveOperations::LoadHeroes(folder, heroes2, currentId);
    SaveOperations::LoadCurWPN(folder, selectedWeaponId);
    SaveOperations::LoadMaps(folder, maps2);
    EXPECT_EQ(currentId, 1);
    EXPECT_EQ(selectedWeaponId, 6);
    EXPECT_TRUE(heroes2[0].bought);
    EXPECT_FALSE(heroes2[2].bought);
    EXPECT_TRUE(maps2[2].bought);
    EXPECT_FALSE(maps2[1].bought);
}

TEST_F(SaveOperationsTest, AWeaponPurchaseAttemptWritesOnlyTheWeaponFile) {
    std::vector<ShopItem> guns = Items({{true, true}, {false, false}});
    // The third argument decides whether the current-weapon file is written as well. With false,
    // the id in the fourth argument is not stored anywhere.
    ASSERT_TRUE(SaveOperations::SaveWeapons(folder, guns, false, 1));
    EXPECT_TRUE(Exists(SaveFiles::kWeaponFile));
    EXPECT_FALSE(Exists(SaveFiles::kCurWeaponFile));

    // Moves the selection from gun 0 to gun 1 before saving with true. Both files then agree on 1:
    // the current-weapon file through the id argument, the weapon file through the selected flags.
    guns[1] = {true, true};
    guns[0].selected = false;
    ASSERT_TRUE(SaveOperations::SaveWeapons(folder, guns, true, 1));
    CurWeapon cur;
    ASSERT_EQ(SaveFiles::Load(folder, cur), SaveFiles::LoadResult::Loaded);
    EXPECT_EQ(cur.selectedWeapon, 1);
    std::vector<ShopItem> back(2);
    int currentWeapon = 0, selectedWeaponId = 0;
    SaveOperations::LoadWeapons(folder, back, currentWeapon, selectedWeaponId);
    EXPECT_EQ(currentWeapon, 1);
    EXPECT_EQ(selectedWeaponId, 1);
}

TEST_F(SaveOperationsTest, CoinsAndTheRateOffer) {
    ASSERT_TRUE(SaveOperations::SaveCoins(folder, 980));
    int money = 0;
    SaveOperations::LoadCoins(folder, money);
    EXPECT_EQ(money, 980);
    // Starts true because SaveExtra takes no value and stores the offer as switched off. The false
    // below can then only come from the file.
    bool showRate = true;
    ASSERT_TRUE(SaveOperations::SaveExtra(folder));
    SaveOperations::LoadExtra(folder, showRate);
    EXPECT_FALSE(showRate);
}

}  // namespace
}  // namespace dw::test
