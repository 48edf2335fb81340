// Software quad painting for UI screenshots in tests.
#include "tools/UiBatchPainter.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace dw::test {

namespace {
// Blends the quads of a UiBatch one after another into a float RGB buffer, which can then be read
// by pixel or saved as a PNG. Paint cuts each quad to its clip rectangle and the image, weights
// every pixel by the share of it that is covered, and mixes over what earlier quads left, so the
// order of quads matters. Sample supplies the texture colour, mixed from the four texels around a
// point.
Color Sample(const Texture& t, float u, float v) {
    // Texel centres lie at half steps, hence the 0.5: at width 4, u = 0.5 gives x = 1.5, an even
    // mix of texels 1 and 2. At u = 0, floor gives texel -1 and a fraction of 0.5, where a plain
    // cast would give 0 and a negative fraction.
    const float x = u * t.Width() - 0.5f, y = v * t.Height() - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto lerp = [](const Color& a, const Color& b, float f) {
        return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                     a.a + (b.a - a.a) * f};
    };
    return lerp(lerp(t.GetPixel(x0, y0), t.GetPixel(x0 + 1, y0), fx),
                lerp(t.GetPixel(x0, y0 + 1), t.GetPixel(x0 + 1, y0 + 1), fx), fy);
}
}  // namespace

UiBatchPainter::UiBatchPainter(int width, int height, Color clear)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    for (size_t i = 0; i < rgb_.size(); i += 3) {
        rgb_[i] = clear.r;
        rgb_[i + 1] = clear.g;
        rgb_[i + 2] = clear.b;
    }
}

void UiBatchPainter::Paint(const UiBatch& batch) {
    for (const UiQuad& q : batch.Quads()) {
        Vec2 lo = q.min, hi = q.max;
        if (q.clip) {
            lo = glm::max(lo, q.clipMin);
            hi = glm::min(hi, q.clipMax);
        }
        // Rounding outwards keeps pixels that are only partly covered. A quad wholly outside the
        // image gets an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x))),
                  x1 = std::min(width_, static_cast<int>(std::ceil(hi.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y))),
                  y1 = std::min(height_, static_cast<int>(std::ceil(hi.y)));
        // Taken from the whole quad, not the clipped part, so clipping cuts the texture instead of
        // squeezing it: for a quad from 10 to 30 clipped at 20, the first pixel samples at 10.5 /
        // 20 = 0.525.
        const Vec2 size = q.max - q.min;
        // The texture coordinates below divide by this size.
        if (size.x <= 0 || size.y <= 0) continue;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Pixel centre coverage of the quad, fractional at the edges.
                const float cx = std::min(hi.x, x + 1.0f) - std::max(lo.x, static_cast<float>(x));
                const float cy = std::min(hi.y, y + 1.0f) - std::max(lo.y, static_cast<float>(y));
                if (cx <= 0 || cy <= 0) continue;
                Color c = q.color;
                if (q.texture) {
                    const float u = q.uvMin.x + (q.uvMax.x - q.uvMin.x) * ((x + 0.5f - q.min.x) / size.x);
                    const float v = q.uvMin.y + (q.uvMax.y - q.uvMin.y) * ((y + 0.5f - q.min.y) / size.y);
                    const Color t = Sample(*q.texture, u, v);
                    c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
                }
                // Coverage scales alpha: an opaque quad over 0.75 of a pixel's width and half its
                // height blends at 0.375.
                const float a = Clamp01(c.a * cx * cy);
                float* p =
                    &rgb_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                          3];
                p[0] += (c.r - p[0]) * a;
                p[1] += (c.g - p[1]) * a;
                p[2] += (c.b - p[2]) * a;
            }
        }
    }
}

Color UiBatchPainter::At(int x, int y) const {
    // Coordinates outside the image read the nearest border pixel.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const float* p =
        &rgb_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3];
    return {p[0], p[1], p[2], 1};
}

bool UiBatchPainter::WritePng(const std::string& path) const {
    std::vector<uint8_t> bytes(rgb_.size());
    for (size_t i = 0; i < rgb_.size(); ++i)
        bytes[i] = static_cast<uint8_t>(std::lround(Clamp01(rgb_[i]) * 255.0f));
    // Rows are packed without padding, so the stride is three bytes per pixel; row 0 becomes the
    // top of the picture.
    return stbi_write_png(path.c_str(), width_, height_, 3, bytes.data(), width_ * 3) != 0;
}

}  // namespace dw::test
