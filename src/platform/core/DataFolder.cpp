// POSIX file access for the data folder: checked bounded reads, exclusive temporary files, write +
// fsync + rename for every whole-file write, and damaged files renamed aside.
#include "platform/core/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace dw {

namespace {
// Reads, writes and tidies files directly inside one root folder. Names pass through PathOf, which
// gives an empty path for a refused name, and the callers stop on that. Whole-file writes go to a
// temporary file beside the target, are flushed, and are then renamed over it, so an interrupted
// write leaves the old file in place. DataFile does the same in pieces: Create opens the temporary
// file, Write fills it and Close commits it. Prepare also clears temporary files whose writing
// process is gone.
constexpr size_t kReadAllCap = 64u << 20;
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::string_view kDamagedMark = ".damaged-";

std::string_view StripSlash(std::string_view name) {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return name;
}

std::string DirOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Flushes the folder entry so that a rename survives a power cut. This is best effort: a failure
// here is not reported, since the file itself is already in place.
void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates "<target>.tmp-<pid>-<n>" exclusively and without following a link planted at that name.
int CreateTemp(const std::string& target, std::string& temp, std::string& whyNot) {
    // Shared by all threads of the process, so two writers of the same target get different names,
    // such as save.tmp-4321-0 and save.tmp-4321-1.
    static std::atomic<unsigned> counter{0};
    int lastErr = 0;
    for (int attempt = 0; attempt < 32; ++attempt) {
        temp = target;
        temp += kTempMark;
        temp += std::to_string(::getpid());
        temp += '-';
        temp += std::to_string(counter.fetch_add(1));
        // Mode 0600 leaves the file readable and writable by its owner only, and the target takes
        // on that mode after the rename.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        lastErr = errno;
        if (lastErr != EEXIST && lastErr != ELOOP) break;  // only a taken name is worth another try
    }
    whyNot = std::string("cannot create a temporary file beside ") + target + ": " + std::strerror(lastErr);
    temp.clear();
    return -1;
}

// write may accept only part of the data, so the loop moves on by what was taken: 4 of 10 bytes
// leaves 6 for the next call. A size of 0 succeeds without a call, and err is set only on failure.
bool WriteAllFd(int fd, const void* data, size_t size, int& err) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// fsync, close, rename over the target, fsync the folder. Closes fd and removes the temporary file
// on failure.
bool CommitTemp(int fd, const std::string& temp, const std::string& target, std::string& whyNot) {
    int err = 0;
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an empty or partial file.
    if (::fsync(fd) != 0) err = errno;
    // Close runs even after a failed fsync, so the descriptor is released on every path, and the
    // first error is the one reported.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        whyNot = std::string("cannot write ") + target + ": " + std::strerror(err);
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(DirOf(target));
    return true;
}

// "NAME.damaged-N" → N, or 0 when the entry is not a damaged copy of base.
long DamagedNumber(std::string_view entry, std::string_view base) {
    // With base "save", the entry "save.damaged-12" gives 12. At least one character must follow
    // the mark.
    if (entry.size() <= base.size() + kDamagedMark.size() || entry.substr(0, base.size()) != base) return 0;
    entry.remove_prefix(base.size());
    if (entry.substr(0, kDamagedMark.size()) != kDamagedMark) return 0;
    entry.remove_prefix(kDamagedMark.size());
    // Nine digits fit a 32-bit long, and refusing a leading zero keeps 0 free to mean "not a
    // damaged copy".
    if (entry.empty() || entry.size() > 9 || entry.front() == '0') return 0;
    long n = 0;
    for (char c : entry) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The writer pid of "NAME.tmp-PID" or "NAME.tmp-PID-N", or 0 when the entry is not a temporary file.
long TempWriterPid(std::string_view entry) {
    // Searching from the end finds the mark that CreateTemp added, even if the file's own name
    // contains the same text. A mark at position 0 has no file name before it and is refused.
    const size_t at = entry.rfind(kTempMark);
    if (at == std::string_view::npos || at == 0) return 0;
    std::string_view rest = entry.substr(at + kTempMark.size());
    const size_t dash = rest.find('-');
    // For "save.tmp-4321-7" this takes "4321"; without a second dash, substr runs to the end of
    // the entry.
    std::string_view pid = rest.substr(0, dash);
    if (dash != std::string_view::npos) {
        const std::string_view n = rest.substr(dash + 1);
        if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
    }
    if (pid.empty() || pid.size() > 9) return 0;
    long v = 0;
    for (char c : pid) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}
}  // namespace

DataFolder::DataFolder(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

// create_directories also returns false when the folder already exists, so the answer comes from
// looking at the path afterwards.
bool DataFolder::Ensure() const {
    if (root_.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    return std::filesystem::is_directory(root_, ec);
}

// Does the work of Ensure but explains a failure in whyNot, also checks write access, and clears
// leftovers of interrupted writes.
bool DataFolder::Prepare(std::string& whyNot) const {
    if (root_.empty()) {
        whyNot = "no data folder was given";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    struct stat st;
    if (::stat(root_.c_str(), &st) != 0) {
        whyNot = root_ + " cannot be created: " + (ec ? ec.message() : std::string(std::strerror(errno)));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        whyNot = root_ + " is not a folder";
        return false;
    }
    // Creating and renaming entries needs both write and search permission on the folder.
    // AT_EACCESS tests the effective user, the one that real file calls run as.
    if (::faccessat(AT_FDCWD, root_.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        whyNot = root_ + " is not writable: " + std::strerror(errno);
        return false;
    }
    const int removed = RemoveStaleTemps();
    if (removed > 0)
        Log::Info("removed %d temporary file(s) of interrupted writes in %s", removed, root_.c_str());
    return true;
}

bool DataFolder::IsValidName(std::string_view name) {
    name = StripSlash(name);
    // One leading slash is ignored, so "/save" and "save" name the same file. The limit of 200
    // leaves room for the temporary and damaged suffixes under the usual 255-byte limit for a
    // name.
    if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
    for (char c : name) {
        // Without the cast, bytes of UTF-8 names would be negative where char is signed and would
        // be refused as control characters.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

std::string DataFolder::PathOf(std::string_view name) const {
    if (!IsValidName(name)) {
        // The length is passed explicitly because a string_view need not end in a zero byte.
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

// Separates a missing file, an input/output failure and damaged content, so that the caller can
// react to each. out holds data only when the status is Ok.
ReadResult DataFolder::ReadChecked(std::string_view name, size_t maxBytes, std::vector<uint8_t>& out) const {
    out.clear();
    const std::string path = PathOf(name);
    if (path.empty()) return {ReadStatus::Failed, "invalid file name"};
    // Look before opening: a device or FIFO is never opened at all.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        // errno is copied at once, before another call can change it.
        const int err = errno;
        if (err == ENOENT) return {ReadStatus::Missing, {}};
        return {ReadStatus::Failed, std::strerror(err)};
    }
    if (!S_ISREG(st.st_mode)) return {ReadStatus::Damaged, "not a regular file"};
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        return {ReadStatus::Damaged, "larger than " + std::to_string(maxBytes) + " bytes"};
    // The path could change after the look above: O_NONBLOCK keeps the open from hanging on a
    // FIFO, and O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return {ReadStatus::Missing, {}};
        return {ReadStatus::Failed, std::strerror(err)};
    }
    // Repeats the check on the open descriptor, which can no longer be swapped for another file.
    struct stat fst;
    if (::fstat(fd, &fst) != 0) {
        const int err = errno;
        ::close(fd);
        return {ReadStatus::Failed, std::strerror(err)};
    }
    if (!S_ISREG(fst.st_mode)) {  // replaced between the look and the open
        ::close(fd);
        return {ReadStatus::Damaged, "not a regular file"};
    }
    out.reserve(std::min<size_t>(static_cast<size_t>(fst.st_size), maxBytes) + 1);
    uint8_t buf[16384];
    ReadResult result{ReadStatus::Ok, {}};
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = {ReadStatus::Failed, std::strerror(errno)};
            break;
        }
        if (n == 0) break;
        // Tested before appending, so out never exceeds the limit. With maxBytes 20000, a first
        // read of 16384 is kept, and a further 5000 would make 21384 and ends as Damaged.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {  // grew while being read
            result = {ReadStatus::Damaged, "larger than " + std::to_string(maxBytes) + " bytes"};
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    if (result.status != ReadStatus::Ok) out.clear();
    return result;
}

// Folds every kind of failure into false and caps the file at 64 MiB; use ReadChecked when the
// reason matters.
bool DataFolder::ReadAll(std::string_view name, std::vector<uint8_t>& out) const {
    return ReadChecked(name, kReadAllCap, out).status == ReadStatus::Ok;
}

// Takes a full path and does not check it as a data file name. The target is untouched until the
// rename inside CommitTemp.
bool DataFolder::WriteAtomicAt(const std::string& path, const void* data, size_t size, std::string& whyNot) {
    std::string temp;
    const int fd = CreateTemp(path, temp, whyNot);
    if (fd < 0) return false;
    int err = 0;
    // CommitTemp is not reached on this path, so the descriptor and the temporary file are cleaned
    // up here.
    if (!WriteAllFd(fd, data, size, err)) {
        whyNot = "cannot write " + path + ": " + std::strerror(err);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    return CommitTemp(fd, temp, path, whyNot);
}

bool DataFolder::WriteAtomic(std::string_view name, const void* data, size_t size) const {
    const std::string target = PathOf(name);
    if (target.empty() || !Ensure()) return false;
    std::string why;
    if (WriteAtomicAt(target, data, size, why)) return true;
    Log::Error("could not save: %s", why.c_str());
    return false;
}

// Renames the file to the next free "NAME.damaged-N" and returns that name without the folder, or
// an empty string on failure.
std::string DataFolder::MoveDamagedAside(std::string_view name) const {
    const std::string src = PathOf(name);
    if (src.empty()) return {};
    const std::string base(StripSlash(name));
    // Every existing entry counts, dangling links included, so nothing is ever replaced.
    std::vector<long> taken;
    if (DIR* d = ::opendir(root_.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (const long n = DamagedNumber(e->d_name, base)) taken.push_back(n);
        }
        ::closedir(d);
    } else {
        Log::Error("could not move damaged %s aside: %s", src.c_str(), std::strerror(errno));
        return {};
    }
    std::sort(taken.begin(), taken.end());
    // Continues from the highest number instead of filling gaps, so higher means newer: with 1, 2
    // and 5 taken, the next is 6.
    long next = taken.empty() ? 1 : taken.back() + 1;
    std::string kept;
    for (int attempt = 0; attempt < 16 && kept.empty(); ++attempt, ++next) {
        if (next > 999999999) next = 1;  // wrapped: the taken check below still guards every name
        const std::string copyName = base + std::string(kDamagedMark) + std::to_string(next);
        const std::string dst = root_ + "/" + copyName;
        // RENAME_NOREPLACE makes the kernel refuse a taken name in the same step, leaving no gap
        // between a check and the rename.
        if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) {
            kept = copyName;
            break;
        }
        const int err = errno;
        // Another process may have taken the name since the folder was listed, so the next number
        // is tried.
        if (err == EEXIST) continue;
        if (err == EINVAL || err == ENOSYS) {
            // The file system cannot rename without replacing: a hard link fails on a taken name.
            if (::link(src.c_str(), dst.c_str()) == 0) {
                ::unlink(src.c_str());
                kept = copyName;
                break;
            }
            if (errno == EEXIST) continue;
        }
        Log::Error("could not move damaged %s aside: %s", src.c_str(), std::strerror(err));
        return {};
    }
    if (kept.empty()) {
        Log::Error("could not move damaged %s aside: no free name", src.c_str());
        return {};
    }
    // Keep the newest copies only.
    const size_t keepOld = static_cast<size_t>(kKeptDamagedCopies - 1);
    // taken is sorted and does not contain the new copy, hence the one fewer above. If three were
    // kept, keepOld would be 2, and of 1, 2, 3, 4 this removes 1 and 2. Adding on the left avoids
    // an unsigned subtraction going below zero.
    for (size_t i = 0; i + keepOld < taken.size(); ++i) {
        const std::string old = root_ + "/" + base + std::string(kDamagedMark) + std::to_string(taken[i]);
        ::unlink(old.c_str());
    }
    return kept;
}

bool DataFolder::Remove(std::string_view name) const {
    const std::string p = PathOf(name);
    return !p.empty() && ::unlink(p.c_str()) == 0;
}

int DataFolder::RemoveStaleTemps() const {
    if (root_.empty()) return 0;
    DIR* d = ::opendir(root_.c_str());
    if (!d) return 0;
    const int dfd = ::dirfd(d);
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        const long pid = TempWriterPid(e->d_name);
        if (pid <= 0) continue;
        // A file with this process's own id may belong to a write still going on in another
        // thread.
        if (pid == ::getpid()) continue;
        // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it
        // does, but under another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;  // its writer still runs
        struct stat st;
        // Works relative to the opened folder and looks at a link itself, not at what it points
        // to.
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
        if (::unlinkat(dfd, e->d_name, 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

DataFile DataFolder::Create(std::string_view name) const {
    DataFile f;
    const std::string target = PathOf(name);
    if (target.empty() || !Ensure()) return f;
    std::string why;
    const int fd = CreateTemp(target, f.temp_, why);
    if (fd < 0) {
        Log::Error("could not save: %s", why.c_str());
        return DataFile{};
    }
    // Filled in only once the temporary file exists. The caller must call Close to put the new
    // content in place.
    f.fd_ = fd;
    f.target_ = target;
    f.writing_ = true;
    return f;
}

DataFile DataFolder::Open(std::string_view name) const {
    DataFile f;
    const std::string path = PathOf(name);
    if (path.empty()) return f;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return f;
    // If the open fails, fd_ is negative, which Read and Close treat as no open file.
    f.fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return f;
}

DataFile::~DataFile() {
    if (fd_ < 0) return;
    // A written file that was never closed is abandoned: the old file stays as it was.
    ::close(fd_);
    // Only a writer owns a temporary file; a file opened for reading is just closed.
    if (writing_) ::unlink(temp_.c_str());
}

DataFile::DataFile(DataFile&& o) noexcept
    : fd_(o.fd_),
      target_(std::move(o.target_)),
      temp_(std::move(o.temp_)),
      error_(std::move(o.error_)),
      writing_(o.writing_),
      failed_(o.failed_) {
    // Ownership moves with the descriptor: the source's destructor then neither closes it nor
    // deletes the temporary file.
    o.fd_ = -1;
}

DataFile& DataFile::operator=(DataFile&& o) noexcept {
    if (this != &o) {
        // Runs the destructor first, so an unfinished write held by this object is abandoned, then
        // builds the object again in the same storage. The self-assignment test is essential,
        // since otherwise the source would be destroyed before it was moved from.
        this->~DataFile();
        new (this) DataFile(std::move(o));
    }
    return *this;
}

// Keeps reading until size bytes have arrived. A smaller result means the end of the file or an
// error, and the two are not told apart.
size_t DataFile::Read(void* out, size_t size) {
    if (fd_ < 0 || writing_) return 0;
    size_t got = 0;
    auto* p = static_cast<uint8_t*>(out);
    while (got < size) {
        const ssize_t n = ::read(fd_, p + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

bool DataFile::Write(const void* data, size_t size) {
    if (fd_ < 0 || !writing_) return false;
    // A failure is remembered: later writes are refused and Close discards the file, so content
    // with a gap in it never replaces the target.
    if (failed_) return false;
    int err = 0;
    if (size && !WriteAllFd(fd_, data, size, err)) {
        failed_ = true;
        error_ = std::strerror(err);
    }
    return !failed_;
}

bool DataFile::Close() {
    if (fd_ < 0) return false;
    const int fd = fd_;
    // Cleared before anything else, so the destructor and a second Close find nothing to do; the
    // second Close returns false.
    fd_ = -1;
    if (!writing_) return ::close(fd) == 0;
    if (failed_) {
        ::close(fd);
        ::unlink(temp_.c_str());
        Log::Error("could not save %s: %s", target_.c_str(), error_.c_str());
        return false;
    }
    std::string why;
    // From here CommitTemp owns the descriptor and removes the temporary file if it fails.
    if (CommitTemp(fd, temp_, target_, why)) return true;
    error_ = why;
    Log::Error("could not save: %s", why.c_str());
    return false;
}

}  // namespace dw
