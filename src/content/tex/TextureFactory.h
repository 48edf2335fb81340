// Procedural textures: noise, stripes, checker, gradient, window grids, a soft dot and the white hit flash.
// Light-coloured patterns are meant to be tinted by vertex or material colours.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace dw {

class TextureFactory {
public:
    // The shared plain white texture (the hit flash swaps a renderer's main texture to it).
    static TextureRef White();
    // Value noise between two colours; `cells` features across the image, tiling.
    static TextureRef Noise(const std::string& name, int size, const Color& a, const Color& b, int cells = 8,
                            uint32_t seed = 1);
    // `count` stripes of a then b across the image (vertical stripes, or horizontal when !vertical).
    static TextureRef Stripes(const std::string& name, int size, const Color& a, const Color& b, int count,
                              bool vertical = true);
    static TextureRef Checker(const std::string& name, int size, const Color& a, const Color& b, int cells);
    // From `top` (first row) to `bottom` (last row).
    static TextureRef Gradient(const std::string& name, int width, int height, const Color& top,
                               const Color& bottom);
    // One storey-by-bay cell of a facade: wall with a framed window, tiling.
    static TextureRef Windows(const std::string& name, int size, const Color& wall, const Color& glass,
                              const Color& frame);
    // A round dot fading to transparent at its rim (particles).
    static TextureRef SoftDot(const std::string& name, int size);
    // A white disc with a crisp anti-aliased rim; `ring` > 0 keeps only a band of that width
    // (fraction of the radius). On-screen sticks and round buttons.
    static TextureRef Disc(const std::string& name, int size, float ring);
};

}  // namespace dw
