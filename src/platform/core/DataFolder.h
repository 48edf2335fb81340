// Files in the game's data folder: names are single file names, and whole-file writes replace atomically.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class DataFile;

class DataFolder {
public:
    explicit DataFolder(std::string root = {});
    const std::string& Root() const { return root_; }
    // Creates the folder (and its parents) when missing; false when that fails.
    bool Ensure() const;

    // A valid name is one file name, optionally with a leading '/' ("/Bank.panda"): no further
    // separators, no "." or "..", no control characters. Invalid names are refused and logged.
    static bool IsValidName(std::string_view name);
    // Full path of a valid name inside the folder; empty for an invalid one.
    std::string PathOf(std::string_view name) const;

    bool Exists(std::string_view name) const;
    bool ReadAll(std::string_view name, std::vector<uint8_t>& out) const;
    // Writes to a temporary file beside the target, flushes it to disk, then renames it over the
    // target, so a crash leaves either the old file or the new one, never a torn one.
    bool WriteAtomic(std::string_view name, const void* data, size_t size) const;
    bool WriteAtomic(std::string_view name, const std::vector<uint8_t>& bytes) const {
        return WriteAtomic(name, bytes.data(), bytes.size());
    }
    // Keeps a copy of a damaged file as "<name>.damaged-<n>" and returns that name (empty on failure).
    std::string KeepDamagedCopy(std::string_view name) const;
    bool Remove(std::string_view name) const;

    // Stream-style access: Create truncates (the content replaces the old file atomically on Close),
    // Open reads.
    DataFile Create(std::string_view name) const;
    DataFile Open(std::string_view name) const;

private:
    std::string root_;
};

// An open data file. Writes go to a temporary file that Close renames over the target.
class DataFile {
public:
    DataFile() = default;
    ~DataFile();
    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    size_t Read(void* out, size_t size);
    bool Write(const void* data, size_t size);
    // Commits a written file; false when anything failed (the old file is then left untouched).
    bool Close();

private:
    friend class DataFolder;
    std::FILE* file_ = nullptr;
    std::string target_;  // final path (write mode)
    std::string temp_;    // temporary path (write mode)
    bool writing_ = false;
    bool failed_ = false;
};

}  // namespace dw
