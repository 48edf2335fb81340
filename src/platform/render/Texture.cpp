/*
 * Stores an image as four bytes per pixel and converts to and from float colours in the pixel
 * accessors. Writes outside the image are dropped, while reads take the nearest edge pixel.
 * SetPixel leaves the version alone, so a caller can make many edits and then call MarkChanged
 * once.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// Sizes below 1 become 1, which keeps GetPixel's clamp range valid.
Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255) {}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Texture::~Texture() {
    // Only queues the handle; the backend frees it when it drains the list.
    if (gpuHandle != 0) ReleasedGpuHandles().push_back(gpuHandle);
}

std::vector<uint32_t>& Texture::ReleasedGpuHandles() {
    // Never destroyed: meshes and textures held by statics may die after it at exit.
    static auto* handles = new std::vector<uint32_t>();
    return *handles;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace dw
