// Static access to the current world's stored preferences, for game code.
#pragma once

#include <string_view>

namespace dw {

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
};

}  // namespace dw
