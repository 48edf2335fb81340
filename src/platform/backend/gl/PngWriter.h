// Writes RGBA8 images as PNG files, replacing the target atomically so a failed write leaves no half file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dw {

class PngWriter {
public:
    // `pixels` row-major, top row first, 4 bytes per pixel.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels);
};

}  // namespace dw
