/*
 * Turns a key press into a numbered image file. Capture gets a checked directory from Folder,
 * steps the counter until Free finds an unused name, then requests the image; a failure at any of
 * these steps gives an empty string.
 */
#include "world/baso.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"

namespace dw {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxNumber = 1000000;

// Anything at the path counts as taken, a dangling link included, so a capture never writes
// through a link or over an earlier file.
bool Free(const fs::path& p) {
    // With an error code the query does not throw, and a path that cannot be examined counts as
    // taken.
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::not_found;
}

}  // namespace

void baso::OnFrame() {
    if (Input::GetKeyDown(KeyCode::Space)) Capture();
}

std::string baso::Folder() const {
    const std::string& root = world().dataFolder().Root();
    if (root.empty()) return {};
    const fs::path dir = fs::path(root) / kFolder;
    std::error_code ec;
    // Looks at the entry itself, so a link to a directory is refused below.
    const fs::file_status st = fs::symlink_status(dir, ec);
    if (st.type() == fs::file_type::not_found) {
        if (!fs::create_directory(dir, ec)) {
            Log::Warn("no screenshot: cannot create %s: %s", dir.c_str(), ec.message().c_str());
            return {};
        }
    } else if (st.type() != fs::file_type::directory) {
        Log::Warn("no screenshot: %s is not a folder", dir.c_str());
        return {};
    }
    return dir.string();
}

std::string baso::Capture() {
    const std::string dir = Folder();
    if (dir.empty()) return {};
    if (i < 0) i = 0;
    fs::path file;
    for (;; ++i) {
        if (i >= kMaxNumber) {
            Log::Warn("no screenshot: no free capture number left in %s", dir.c_str());
            return {};
        }
        file = fs::path(dir) / ("Capture" + std::to_string(i) + ".png");
        if (Free(file)) break;
    }
    // Advanced before the request, so a failed capture uses up its number too. With Capture0 and
    // Capture1 on disk, i stops at 2 and is left at 3.
    ++i;
    if (!ScreenCapture::CaptureScreenshot(file.string(), resMultiplier)) return {};
    Log::Info("screenshot %s", file.c_str());
    return file.string();
}

}  // namespace dw
