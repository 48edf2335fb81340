// Screenshots for game code: a PNG of the next drawn frame at a multiple of the screen resolution.
#pragma once

#include <string>

namespace dw {

class ScreenCapture {
public:
    // `fileName` relative to the data folder (or absolute). `superSize` 1..8: the image is that many times
    // the screen resolution, drawn offscreen. False when nothing can be captured (headless) or the
    // request is refused; the file is written at the end of the current frame.
    static bool CaptureScreenshot(const std::string& fileName, int superSize = 1);
    // Where a file name given to CaptureScreenshot ends up.
    static std::string ResolvePath(const std::string& fileName);
};

}  // namespace dw
