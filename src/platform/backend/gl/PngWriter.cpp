/*
 * Checks the dimensions and buffer length, encodes into a ".tmp" file beside the target and
 * renames it over the target, removing the temporary file when either step fails.
 */
#include "platform/backend/gl/PngWriter.h"

#include <cstdio>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace dw {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels) {
    if (path.empty() || width <= 0 || height <= 0) return false;
    // Widened before multiplying: 30000 x 30000 x 4 would not fit an int.
    if (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    const std::string tmp = path + ".tmp";
    if (!stbi_write_png(tmp.c_str(), width, height, 4, pixels.data(), width * 4)) {
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace dw
