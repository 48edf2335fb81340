// Saved record of "/Bank.panda": the coin balance.
#pragma once

#include <cstdint>
#include <string_view>

namespace dw {

class CoinBank {
public:
    static constexpr std::string_view kClassName = "CoinBank";
    int32_t totalCoins = 0;
};

}  // namespace dw
