// Saved record of "/MapData.sam": entry i tells whether the map at index i of the map list is owned.
// The array holds 3 entries, or the map count when the list holds more.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace dw {

class MapData {
public:
    static constexpr std::string_view kClassName = "MapData";
    static constexpr size_t kLength = 3;

    explicit MapData(size_t mapCount = 0) : mapBuy(std::max(kLength, mapCount), false) {}

    std::vector<bool> mapBuy;
};

}  // namespace dw
