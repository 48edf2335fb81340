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
    static constexpr size_t kMaxFileBytes = 1u << 20;

    Preferences() = default;
    // Reads the file. Missing: no keys (first launch). Damaged (bad content, cut short, not a
    // regular file, over kMaxFileBytes): no keys, the file is moved aside, a log line. Unreadable
    // for any other reason: no keys, a log line with the reason, and the file is not written for the
    // rest of the run, so a good file is never replaced by defaults.
    void Load(const DataFolder& folder);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Stores the value and replaces the file atomically (at the end of an open Batch instead);
    // false when the key is invalid or the write failed (the value is still kept in memory).
    bool SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // True when Load could not read the file: writes are refused this run.
    bool IsWriteBlocked() const { return writeBlocked_; }

    // Collects the changes of one operation into a single atomic replace of the file, written when
    // the outermost batch ends (or at Commit). Nested batches join the outer one.
    class Batch {
    public:
        explicit Batch(Preferences& prefs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Writes now when this is the outermost batch; false when that write failed.
        bool Commit();

    private:
        Preferences& prefs_;
        bool open_ = true;
    };

    // Keys are letters, digits, '_', '-' and '.'.
    static bool IsValidKey(std::string_view key);
    // Parses the file format; false (and no values) for anything damaged, including a file cut short.
    static bool Parse(std::string_view text, std::map<std::string, int, std::less<>>& out);
    std::string Serialize() const;

private:
    static bool ParseInto(std::string_view text, std::map<std::string, int, std::less<>>& out);
    bool Save();
    bool EndBatch();
    const DataFolder* folder_ = nullptr;
    std::map<std::string, int, std::less<>> values_;
    int batchDepth_ = 0;
    bool dirty_ = false;
    bool writeBlocked_ = false;
    bool blockLogged_ = false;
};

}  // namespace dw
