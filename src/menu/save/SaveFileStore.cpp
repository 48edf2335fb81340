// Save file access through the data folder. A folder with no root (an in-memory run) has no files.
#include "menu/save/SaveFileStore.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/core/Log.h"

namespace dw {

SaveFileStore::ReadStatus SaveFileStore::Read(std::string_view name, size_t maxBytes,
                                              std::vector<uint8_t>& out) const {
    out.clear();
    if (folder_.Root().empty()) return ReadStatus::Missing;
    const std::string path = folder_.PathOf(name);
    if (path.empty()) return ReadStatus::Failed;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    if (!S_ISREG(st.st_mode)) return ReadStatus::Failed;
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return ReadStatus::Damaged;
    if (!folder_.ReadAll(name, out)) return ReadStatus::Failed;
    if (out.size() > maxBytes) {
        out.clear();
        return ReadStatus::Damaged;
    }
    return ReadStatus::Ok;
}

bool SaveFileStore::Write(std::string_view name, const std::vector<uint8_t>& bytes) const {
    if (folder_.Root().empty()) {
        Log::Debug("no data folder: %.*s not written", static_cast<int>(name.size()), name.data());
        return false;
    }
    return folder_.WriteAtomic(name, bytes);
}

std::string SaveFileStore::MoveDamagedAside(std::string_view name) const {
    if (folder_.Root().empty()) return {};
    std::string kept = folder_.KeepDamagedCopy(name);
    if (!kept.empty()) folder_.Remove(name);
    return kept;
}

}  // namespace dw
