// Every file access of the save code: a size-capped read of a regular file, an atomic whole-file
// write, and moving a damaged file aside.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DataFolder.h"

namespace dw {

class SaveFileStore {
public:
    enum class ReadStatus { Ok, Missing, Failed, Damaged };

    explicit SaveFileStore(DataFolder folder) : folder_(std::move(folder)) {}
    const DataFolder& folder() const { return folder_; }

    // Ok with the whole file in `out`; Missing when there is no file; Damaged when it is larger
    // than `maxBytes` or not a regular file; Failed when it cannot be read (no permission, I/O
    // error). After Failed, Write refuses that file for the rest of the run.
    // `reason`, when given, says why a read was not Ok.
    ReadStatus Read(std::string_view name, size_t maxBytes, std::vector<uint8_t>& out,
                    std::string* reason = nullptr) const;
    // Replaces the file atomically: a crash leaves the old file or the new one. Refused for a file
    // whose read failed this run or that is damaged and could not be moved aside.
    bool Write(std::string_view name, const std::vector<uint8_t>& bytes) const;
    // Renames the file to "<name>.damaged-<n>" and returns that name (empty when it failed).
    std::string MoveDamagedAside(std::string_view name) const;

private:
    DataFolder folder_;
};

}  // namespace dw
