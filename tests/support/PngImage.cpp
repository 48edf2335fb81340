/*
 * Decodes an image file to RGB through a static copy of stb_image, whose symbols stay private to
 * this translation unit.
 */
#include "support/PngImage.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace dw::test {

RgbImage LoadPng(const std::string& path) {
    RgbImage img;
    int n = 0;
    // Asking for 3 channels makes px three bytes a pixel whatever n reports.
    unsigned char* px = stbi_load(path.c_str(), &img.width, &img.height, &n, 3);
    if (!px) return {};
    img.rgb.assign(px, px + static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 3);
    stbi_image_free(px);
    return img;
}

}  // namespace dw::test
