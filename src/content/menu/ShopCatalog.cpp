// Shop tables, in hero, weapon and map id order.
#include "content/menu/ShopCatalog.h"

#include "content/Palette.h"

namespace dw {

namespace {
// Skin tones that only the hero table uses; the other looks come from the shared palette.
constexpr Color kSkinDark{0.55f, 0.38f, 0.26f}, kSkinTan{0.80f, 0.60f, 0.44f}, kPale{0.86f, 0.86f, 0.82f};
// A hero's id is its row index, so inserting or reordering rows gives every later hero another id;
// add new ones at the end. Values fill the struct by position: row 1, "Gamer", costs 300 and has a
// purple shirt, black pants, the common skin and a build of 0.95. Some rows pass a cloth or metal
// colour as skin, which gives a figure a mask-like single tone, as "Red Merc" does with red for
// both shirt and skin.
constexpr ShopCatalog::Hero kHeroes[] = {
    {"Handsome", 0, Palette::kShirtBlue, Palette::kJeans, Palette::kHumanSkin, 1.0f},
    {"Gamer", 300, Palette::kShirtPurple, Palette::kBlack, Palette::kHumanSkin, 0.95f},
    {"Ruby", 500, Palette::kShirtRed, Palette::kJeans, kSkinTan, 0.85f},
    {"Jade", 500, Palette::kMint, Palette::kTrousers, Palette::kHumanSkin, 0.85f},
    {"Baller", 800, Palette::kShirtOrange, Palette::kShirtWhite, kSkinDark, 1.1f},
    {"Mage", 900, Palette::kShirtPurple, Palette::kShirtPurple, kPale, 0.9f},
    {"Doctor", 1000, Palette::kShirtWhite, Palette::kSlate, Palette::kHumanSkin, 1.0f},
    {"Lanky", 1200, Palette::kBlack, Palette::kBlack, kPale, 0.8f},
    {"Soldier", 1500, Palette::kKhaki, Palette::kKhaki, kSkinTan, 1.15f},
    {"Winter Soldier", 1600, Palette::kShirtWhite, Palette::kCurb, Palette::kHumanSkin, 1.15f},
    {"Skully", 1800, Palette::kBlack, Palette::kBlack, kPale, 1.0f},
    {"Vorbax", 2000, Palette::kTeal, Palette::kMetal, Palette::kZombieSkin, 1.2f},
    {"Emo Kid", 2200, Palette::kBlack, Palette::kJeans, kPale, 0.85f},
    {"Cyborg", 2500, Palette::kMetal, Palette::kMetal, Palette::kCurb, 1.25f},
    {"Red Merc", 2800, Palette::kShirtRed, Palette::kBlack, Palette::kShirtRed, 1.05f},
    {"Lumberjack", 3000, Palette::kAwningRed, Palette::kJeans, kSkinTan, 1.2f},
    {"Rider", 3200, Palette::kBlack, Palette::kBlack, Palette::kFire, 1.05f},
    {"Vampire", 3500, Palette::kBlack, Palette::kBlack, kPale, 0.95f},
    {"Pumpkin", 3800, Palette::kShirtOrange, Palette::kLeafDark, Palette::kShirtOrange, 1.0f},
    {"Dancer", 4000, Palette::kCarYellow, Palette::kShirtWhite, Palette::kHumanSkin, 0.9f},
    {"Mark", 4500, Palette::kShirtBlue, Palette::kTrousers, kSkinTan, 1.0f},
    {"Jack", 5000, Palette::kLeaf, Palette::kTrousers, Palette::kHumanSkin, 1.0f},
    {"Santa", 6000, Palette::kShirtRed, Palette::kShirtRed, Palette::kHumanSkin, 1.25f},
    {"Elf", 6000, Palette::kLeaf, Palette::kShirtRed, Palette::kHumanSkin, 0.8f},
};
// Seventeen rows, ids 0 to 16, again found by position. Row 0 has price 0 because it starts owned.
// Swapping two rows changes which gun an id means, even though the text and prices still look
// right.
constexpr ShopCatalog::Gun kGuns[] = {
    {"Black Pistol", "A light pistol. Quick to draw.", 0, 0.28f, Palette::kBlack},
    {"Heavy Pistol", "Slow but hits hard.", 400, 0.34f, Palette::kMetal},
    {"Pixel Gun", "Blocky shots in bright colours.", 600, 0.40f, Palette::kCarBlue},
    {"Mini Shotgun", "A short spread at close range.", 800, 0.50f, Palette::kWood},
    {"Shotgun", "A wide spread of pellets.", 1200, 0.80f, Palette::kWood},
    {"Carbine", "A steady automatic rifle.", 1500, 0.80f, Palette::kTrousers},
    {"Assault Rifle", "Fast fire, large magazine.", 1800, 0.85f, Palette::kKhaki},
    {"Battle Rifle", "Heavy rounds at a good rate.", 2000, 0.95f, Palette::kLeafDark},
    {"Rifle Machine", "Short bursts of three.", 2200, 0.90f, Palette::kSlate},
    {"SMG", "Sprays at a very high rate.", 2400, 0.50f, Palette::kMetal},
    {"Mini SMG", "Two in one hand. Tiny and fast.", 2600, 0.38f, Palette::kBlack},
    {"Doggy Gun", "Fires biting pups.", 3000, 0.60f, Palette::kShirtOrange},
    {"Laser Gun", "A beam that goes through.", 3500, 0.70f, Palette::kTeal},
    {"Machine Gun", "Belt-fed, never stops.", 4000, 1.10f, Palette::kMetal},
    {"Grenade Launcher", "Lobs grenades that burst.", 4500, 0.80f, Palette::kKhaki},
    {"Sniper Rifle", "One shot through a whole row.", 5000, 1.30f, Palette::kBlack},
    {"Rocket Launcher", "Rockets with a wide blast.", 6000, 1.20f, Palette::kLeafDark},
};
// The scene number is written out because it does not follow from the row: rows 0 to 3 hold scenes
// 4, 6, 7 and 8, with 5 left out. If the build order changes, these must change with it.
constexpr ShopCatalog::Map kMaps[] = {
    {"City Block", false, 0, 4, Palette::kBrick},
    {"Rail Yard", false, 1500, 6, Palette::kSlate},
    {"Snowfield", false, 2500, 7, Palette::kCream},
    {"Highway", true, 4000, 8, Palette::kAsphalt},
};
}  // namespace

// The span views a constant table with static storage, so it stays valid for the whole run and
// copies nothing.
std::span<const ShopCatalog::Hero> ShopCatalog::Heroes() {
    return kHeroes;
}
// The span carries the row count, so check an id against its size before indexing; the span's own
// indexing need not.
std::span<const ShopCatalog::Gun> ShopCatalog::Guns() {
    return kGuns;
}
// Row 3 is the one endless map, so tell the modes apart by the flag and not by the id.
std::span<const ShopCatalog::Map> ShopCatalog::Maps() {
    return kMaps;
}

}  // namespace dw
