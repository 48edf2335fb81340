// Stored integer preferences by string key, written through to a small text file in the data folder.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/DataFolder.h"

namespace dw {

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.txt";

    Preferences() = default;
    // Reads the file; a missing file means no keys, a damaged one means no keys plus a kept copy
    // of it and a log line.
    void Load(const DataFolder& folder);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Stores the value and replaces the file atomically; false when the key is invalid or the
    // write failed (the value is still kept in memory for this run).
    bool SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Keys are letters, digits, '_', '-' and '.'.
    static bool IsValidKey(std::string_view key);
    // Parses the file format; false for anything damaged.
    static bool Parse(std::string_view text, std::map<std::string, int, std::less<>>& out);
    std::string Serialize() const;

private:
    bool Save() const;
    const DataFolder* folder_ = nullptr;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace dw
