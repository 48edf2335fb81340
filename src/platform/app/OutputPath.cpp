// Output paths are checked with the effective user's rights, as the later write would be.
#include "platform/app/OutputPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dw {

// Neither creates nor opens the file, so a refused start leaves nothing behind; the later write
// can still fail, for example on a full disk.
bool OutputPath::CheckWritable(const std::string& path, std::string& whyNot) {
    if (path.empty()) {
        whyNot = "the path is empty";
        return false;
    }
    if (path.back() == '/') {
        whyNot = path + " names a folder, not a file";
        return false;
    }
    const size_t slash = path.find_last_of('/');
    // "run.json" gives ".", "/run.json" gives "/" and "out/run.json" gives "out".
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) {
        whyNot = "the folder " + dir + " cannot be used: " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        whyNot = dir + " is not a folder";
        return false;
    }
    // Creating a file in a folder takes both write and search permission on it.
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        whyNot = "the folder " + dir + " is not writable: " + std::strerror(errno);
        return false;
    }
    // A failing stat is fine here: the file usually does not exist yet.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        whyNot = path + " is a folder";
        return false;
    }
    return true;
}

}  // namespace dw
