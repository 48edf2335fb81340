// Fits a requested window size into what the display and the graphics driver can show.
#pragma once

namespace dw {

class WindowSize {
public:
    // Scales width and height down together (keeping the aspect ratio, never below 1) so both fit
    // within maxWidth x maxHeight; limits <= 0 are ignored. True when the size changed.
    static bool Fit(int& width, int& height, int maxWidth, int maxHeight);
};

}  // namespace dw
