// Saved record of "/WeaponData.sam": entry i tells whether weapon id i is owned and whether it is
// the selected weapon. The weapon shop holds at most 17 guns, so both arrays hold 17 entries; a
// longer gun list is written whole rather than cut.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace dw {

class WeaponData {
public:
    static constexpr std::string_view kClassName = "WeaponData";
    static constexpr size_t kLength = 17;

    explicit WeaponData(size_t gunCount = 0)
        : weaponBuy(std::max(kLength, gunCount), false), weaponSelected(std::max(kLength, gunCount), false) {}

    std::vector<bool> weaponBuy;
    std::vector<bool> weaponSelected;
};

}  // namespace dw
