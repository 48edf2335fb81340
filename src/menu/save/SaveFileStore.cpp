// Save file access through the data folder's checked read and atomic write. A folder with no root (an
// in-memory run) has no files.
#include "menu/save/SaveFileStore.h"

#include <set>

#include "platform/core/Log.h"

namespace dw {

namespace {
// Files whose read failed for a reason other than "missing" (or that could not be moved aside): they
// may be good files that are only unreadable now, so nothing writes over them for the rest of the run.
std::set<std::string, std::less<>>& Protected() {
    static std::set<std::string, std::less<>> paths;
    return paths;
}
}  // namespace

SaveFileStore::ReadStatus SaveFileStore::Read(std::string_view name, size_t maxBytes,
                                              std::vector<uint8_t>& out, std::string* reason) const {
    out.clear();
    if (folder_.Root().empty()) return ReadStatus::Missing;
    const std::string path = folder_.PathOf(name);
    if (path.empty()) {
        if (reason) *reason = "not a file name";
        return ReadStatus::Failed;
    }
    const ReadResult r = folder_.ReadChecked(name, maxBytes, out);
    if (reason) *reason = r.reason;
    switch (r.status) {
        case dw::ReadStatus::Ok:
            Protected().erase(path);
            return ReadStatus::Ok;
        case dw::ReadStatus::Missing:
            Protected().erase(path);
            return ReadStatus::Missing;
        case dw::ReadStatus::Damaged:
            return ReadStatus::Damaged;
        case dw::ReadStatus::Failed:
            break;
    }
    Log::Warn("save: %s cannot be read (%s); it will not be written this run", path.c_str(),
              r.reason.c_str());
    Protected().insert(path);
    return ReadStatus::Failed;
}

bool SaveFileStore::Write(std::string_view name, const std::vector<uint8_t>& bytes) const {
    if (folder_.Root().empty()) {
        Log::Debug("no data folder: %.*s not written", static_cast<int>(name.size()), name.data());
        return false;
    }
    const std::string path = folder_.PathOf(name);
    if (Protected().count(path) != 0) {
        Log::Warn("save: %s was not readable this run; left untouched", path.c_str());
        return false;
    }
    return folder_.WriteAtomic(name, bytes);
}

std::string SaveFileStore::MoveDamagedAside(std::string_view name) const {
    if (folder_.Root().empty()) return {};
    std::string kept = folder_.MoveDamagedAside(name);
    // A damaged file that stays in place must not be overwritten either: it is the only copy.
    if (kept.empty()) Protected().insert(folder_.PathOf(name));
    return kept;
}

}  // namespace dw
