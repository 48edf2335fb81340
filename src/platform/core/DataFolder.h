// Files in the game's data folder: names are single file names, reads are checked and bounded, and
// whole-file writes replace atomically.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class DataFile;

// Outcome of a checked read. Only Missing means "first launch". A caller that gets Failed must keep
// its live state at defaults and must not write that file for the rest of the run (it keeps a flag):
// the file may be perfectly good and only unreadable for now. Damaged files are moved aside with
// MoveDamagedAside before a fresh file is written.
enum class ReadStatus { Ok, Missing, Failed, Damaged };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string reason;  // empty for Ok and Missing
};

class DataFolder {
public:
    // Damaged copies kept per file; the oldest beyond this are removed.
    static constexpr int kKeptDamagedCopies = 5;

    explicit DataFolder(std::string root = {});
    const std::string& Root() const { return root_; }
    // Creates the folder (and its parents) when missing; false when that fails.
    bool Ensure() const;
    // Start-up: creates the folder, checks that it is a writable folder and removes temporary files
    // left by killed writes. False with the reason when saves cannot be kept there.
    bool Prepare(std::string& whyNot) const;

    // A valid name is one file name, optionally with a leading '/' ("/Bank.panda"): no further
    // separators, no "." or "..", no control characters. Invalid names are refused and logged.
    static bool IsValidName(std::string_view name);
    // Full path of a valid name inside the folder; empty for an invalid one.
    std::string PathOf(std::string_view name) const;

    bool Exists(std::string_view name) const;
    // Reads a whole regular file of at most maxBytes without ever blocking: anything that is not a
    // regular file (device, FIFO, folder) or is larger is Damaged; Missing only when there is no
    // such file; any other failure is Failed with the system's reason.
    ReadResult ReadChecked(std::string_view name, size_t maxBytes, std::vector<uint8_t>& out) const;
    // ReadChecked with a 64 MiB cap; true only for Ok.
    bool ReadAll(std::string_view name, std::vector<uint8_t>& out) const;
    // Writes to a fresh temporary file beside the target (created exclusively, never through a
    // link), flushes it to disk, then renames it over the target, so a crash leaves either the old
    // file or the new one, never a torn one. Failures are logged with the system's reason.
    bool WriteAtomic(std::string_view name, const void* data, size_t size) const;
    bool WriteAtomic(std::string_view name, const std::vector<uint8_t>& bytes) const {
        return WriteAtomic(name, bytes.data(), bytes.size());
    }
    // The same atomic replace for any path (run reports); `whyNot` gets the reason on failure.
    static bool WriteAtomicAt(const std::string& path, const void* data, size_t size, std::string& whyNot);
    // Renames a damaged file aside to "<name>.damaged-N" (N one above the highest taken, dangling
    // links included; the oldest copies beyond kKeptDamagedCopies are removed) and returns the kept
    // name, empty on failure. Never replaces an existing file.
    std::string MoveDamagedAside(std::string_view name) const;
    // Older name of MoveDamagedAside.
    std::string KeepDamagedCopy(std::string_view name) const { return MoveDamagedAside(name); }
    bool Remove(std::string_view name) const;
    // Removes "*.tmp-PID-*" files whose writer process no longer runs; returns how many went.
    int RemoveStaleTemps() const;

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

    bool IsOpen() const { return fd_ >= 0; }
    size_t Read(void* out, size_t size);
    bool Write(const void* data, size_t size);
    // Commits a written file; false when anything failed (the old file is then left untouched).
    bool Close();
    // The system's reason of the last failure, empty when none.
    const std::string& Error() const { return error_; }

private:
    friend class DataFolder;
    int fd_ = -1;
    std::string target_;  // final path (write mode)
    std::string temp_;    // temporary path (write mode)
    std::string error_;
    bool writing_ = false;
    bool failed_ = false;
};

}  // namespace dw
