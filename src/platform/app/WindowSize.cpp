// Window size fitting: one scale factor for both sides, so the picture keeps its shape.
#include "platform/app/WindowSize.h"

#include <algorithm>

namespace dw {

bool WindowSize::Fit(int& width, int& height, int maxWidth, int maxHeight) {
    if (width <= 0 || height <= 0) return false;
    double scale = 1.0;
    if (maxWidth > 0 && width > maxWidth) scale = std::min(scale, static_cast<double>(maxWidth) / width);
    if (maxHeight > 0 && height > maxHeight) scale = std::min(scale, static_cast<double>(maxHeight) / height);
    if (scale >= 1.0) return false;
    int w = std::max(1, static_cast<int>(width * scale));
    int h = std::max(1, static_cast<int>(height * scale));
    if (maxWidth > 0) w = std::min(w, maxWidth);
    if (maxHeight > 0) h = std::min(h, maxHeight);
    width = w;
    height = h;
    return true;
}

}  // namespace dw
