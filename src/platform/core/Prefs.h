// Static access to the current world's stored preferences, for game code.
#pragma once

#include <string_view>

#include "platform/core/Preferences.h"

namespace dw {

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);

    // The changes made while this lives are written in one atomic replace when it ends.
    class Batch {
    public:
        Batch();

    private:
        Preferences::Batch batch_;
    };
};

}  // namespace dw
