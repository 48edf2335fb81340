// POSIX file access for the data folder; every whole-file write is write-temp, fsync, rename.
#include "platform/core/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace dw {

namespace {
std::string_view StripSlash(std::string_view name) {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return name;
}

bool SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool CommitTemp(std::FILE* f, const std::string& temp, const std::string& target, const std::string& dir) {
    bool ok = std::fflush(f) == 0;
    ok = ok && ::fsync(fileno(f)) == 0;
    ok = (std::fclose(f) == 0) && ok;
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        Log::Error("could not write %s: %s", target.c_str(), std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    SyncDirectory(dir);
    return true;
}
}  // namespace

DataFolder::DataFolder(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

bool DataFolder::Ensure() const {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    return std::filesystem::is_directory(root_, ec);
}

bool DataFolder::IsValidName(std::string_view name) {
    name = StripSlash(name);
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

std::string DataFolder::PathOf(std::string_view name) const {
    if (!IsValidName(name)) {
        Log::Warn("refused data file name '%.*s'", static_cast<int>(name.size()), name.data());
        return {};
    }
    std::string path = root_;
    path += '/';
    path += StripSlash(name);
    return path;
}

bool DataFolder::Exists(std::string_view name) const {
    const std::string p = PathOf(name);
    struct stat st;
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DataFolder::ReadAll(std::string_view name, std::vector<uint8_t>& out) const {
    out.clear();
    DataFile f = Open(name);
    if (!f.IsOpen()) return false;
    uint8_t buf[4096];
    for (;;) {
        const size_t n = f.Read(buf, sizeof buf);
        out.insert(out.end(), buf, buf + n);
        if (n < sizeof buf) break;
    }
    return true;
}

bool DataFolder::WriteAtomic(std::string_view name, const void* data, size_t size) const {
    DataFile f = Create(name);
    if (!f.IsOpen()) return false;
    f.Write(data, size);
    return f.Close();
}

std::string DataFolder::KeepDamagedCopy(std::string_view name) const {
    const std::string src = PathOf(name);
    if (src.empty()) return {};
    const std::string base = std::string(StripSlash(name));
    for (int n = 1; n < 1000; ++n) {
        const std::string copyName = base + ".damaged-" + std::to_string(n);
        const std::string dst = PathOf(copyName);
        struct stat st;
        if (::stat(dst.c_str(), &st) == 0) continue;
        std::error_code ec;
        std::filesystem::copy_file(src, dst, ec);
        if (ec) {
            Log::Error("could not keep a copy of damaged %s: %s", src.c_str(), ec.message().c_str());
            return {};
        }
        return copyName;
    }
    return {};
}

bool DataFolder::Remove(std::string_view name) const {
    const std::string p = PathOf(name);
    return !p.empty() && std::remove(p.c_str()) == 0;
}

DataFile DataFolder::Create(std::string_view name) const {
    DataFile f;
    const std::string target = PathOf(name);
    if (target.empty() || !Ensure()) return f;
    f.target_ = target;
    f.temp_ = target + ".tmp-" + std::to_string(::getpid());
    f.file_ = std::fopen(f.temp_.c_str(), "wb");
    if (!f.file_) {
        Log::Error("could not create %s: %s", f.temp_.c_str(), std::strerror(errno));
        return DataFile{};
    }
    f.writing_ = true;
    return f;
}

DataFile DataFolder::Open(std::string_view name) const {
    DataFile f;
    const std::string path = PathOf(name);
    if (path.empty()) return f;
    f.file_ = std::fopen(path.c_str(), "rb");
    return f;
}

DataFile::~DataFile() {
    if (!file_) return;
    // A written file that was never closed is abandoned: the old file stays as it was.
    std::fclose(file_);
    if (writing_) std::remove(temp_.c_str());
}

DataFile::DataFile(DataFile&& o) noexcept
    : file_(o.file_),
      target_(std::move(o.target_)),
      temp_(std::move(o.temp_)),
      writing_(o.writing_),
      failed_(o.failed_) {
    o.file_ = nullptr;
}

DataFile& DataFile::operator=(DataFile&& o) noexcept {
    if (this != &o) {
        this->~DataFile();
        new (this) DataFile(std::move(o));
    }
    return *this;
}

size_t DataFile::Read(void* out, size_t size) {
    if (!file_ || writing_) return 0;
    return std::fread(out, 1, size, file_);
}

bool DataFile::Write(const void* data, size_t size) {
    if (!file_ || !writing_) return false;
    if (size && std::fwrite(data, 1, size, file_) != size) failed_ = true;
    return !failed_;
}

bool DataFile::Close() {
    if (!file_) return false;
    std::FILE* f = file_;
    file_ = nullptr;
    if (!writing_) return std::fclose(f) == 0;
    if (failed_) {
        std::fclose(f);
        std::remove(temp_.c_str());
        Log::Error("could not write %s", target_.c_str());
        return false;
    }
    const std::string dir = target_.substr(0, target_.find_last_of('/'));
    return CommitTemp(f, temp_, target_, dir.empty() ? "." : dir);
}

}  // namespace dw
