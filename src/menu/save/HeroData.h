// Saved record of "/HeroData.sam": entry i tells whether hero id i is owned and whether it is the
// selected hero. Both arrays hold 30 entries, or the hero count when the shop lists more.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace dw {

class HeroData {
public:
    static constexpr std::string_view kClassName = "HeroData";
    static constexpr size_t kLength = 30;

    explicit HeroData(size_t heroCount = 0)
        : heroBuy(std::max(kLength, heroCount), false), heroSelected(std::max(kLength, heroCount), false) {}

    std::vector<bool> heroBuy;
    std::vector<bool> heroSelected;
};

}  // namespace dw
