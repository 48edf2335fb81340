// Saved record of "/CurWPNData.sam": the weapon id of the selected weapon.
#pragma once

#include <cstdint>
#include <string_view>

namespace dw {

class CurWeapon {
public:
    static constexpr std::string_view kClassName = "CurWeapon";
    int32_t selectedWeapon = 0;
};

}  // namespace dw
