// Debug rasteriser: paints a UI batch into an RGBA image and PNG, to look at UI without a GPU.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/UiBatch.h"

namespace dw::test {

class UiBatchPainter {
public:
    UiBatchPainter(int width, int height, Color clear = {0, 0, 0, 1});
    // Draws every quad in order: bilinear texture sampling, straight-alpha blending, clip rects.
    void Paint(const UiBatch& batch);
    Color At(int x, int y) const;
    bool WritePng(const std::string& path) const;

private:
    int width_, height_;
    std::vector<float> rgb_;  // linear floats, 3 per pixel
};

}  // namespace dw::test
