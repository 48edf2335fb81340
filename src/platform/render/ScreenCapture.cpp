/*
 * Resolves the file name to a path and passes the request to the current world's render system,
 * whose answer goes back to the caller.
 */
#include "platform/render/ScreenCapture.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace dw {

std::string ScreenCapture::ResolvePath(const std::string& fileName) {
    if (fileName.empty() || fileName.front() == '/') return fileName;
    const std::string root = Application::DataPath();
    // With no data folder the name stays relative to the working directory.
    return root.empty() ? fileName : root + "/" + fileName;
}

bool ScreenCapture::CaptureScreenshot(const std::string& fileName, int superSize) {
    if (fileName.empty() || !World::HasCurrent()) return false;
    RenderSystem* rs = World::Current().GetSystem<RenderSystem>();
    if (!rs) {
        Log::Warn("no screenshot: no renderer in this run");
        return false;
    }
    // A superSize of 0 goes on as 1, and 20 as 8.
    return rs->RequestScreenshot(ResolvePath(fileName), std::clamp(superSize, 1, 8));
}

}  // namespace dw
