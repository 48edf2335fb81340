// An RGBA8 image on the CPU side; the renderer uploads it on first use and again when `version` changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace dw {

class Texture {
public:
    Texture(std::string name, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Row-major RGBA8, top row first.
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    // Call after changing pixels so the GPU copy is refreshed.
    void MarkChanged() { ++version_; }
    uint32_t Version() const { return version_; }

    bool filterNearest = false;  // pixel-art look instead of bilinear
    bool repeat = true;          // wrap (true) or clamp
    // A rectangle of the texture (0..1, v down from the top) that is clear at every level of detail
    // the UI draws it at, so a UI image leaves it out instead of blending nothing there (a ring's
    // middle). None while clearUMin >= clearUMax.
    float clearUMin = 0, clearVMin = 0, clearUMax = 0, clearVMax = 0;

    // Opaque slot for the renderer backend's GPU object.
    mutable uint32_t gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;
    // Opaque slot of the backend's UI atlas copy (0: not in it).
    mutable uint64_t uiAtlasHandle = 0;
    // GPU slots of destroyed textures, for the backend to free (drained by the backend each frame).
    static std::vector<uint32_t>& ReleasedGpuHandles();

private:
    std::string name_;
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace dw
