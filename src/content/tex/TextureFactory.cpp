#include "content/tex/TextureFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Math.h"

namespace dw {

namespace {
// Unsigned arithmetic wraps by definition, so the large products are well defined and give the
// same bits on every platform. The shifts mix high bits into the low ones, which matters because
// Lattice reads only the low 16.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float Lattice(int x, int y, int period, uint32_t seed) {
    // The second modulo brings negative coordinates into range: x = -1 with period 8 gives -1 + 8
    // = 7. The period must be above zero. This wrapping is what makes the noise tile.
    const int px = ((x % period) + period) % period, py = ((y % period) + period) % period;
    return static_cast<float>(Hash(static_cast<uint32_t>(px), static_cast<uint32_t>(py), seed) & 0xffff) /
           65535.0f;
}
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}
// Tiling value noise, two octaves.
float ValueNoise(float x, float y, int period, uint32_t seed) {
    // The second octave has half the weight and twice the frequency. Its period doubles too, so
    // both octaves repeat over the same image. Dividing by the weight sum 1.5 brings the result
    // back to 0..1.
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < 2; ++o) {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
        // Adding the octave number to the seed gives each octave its own lattice, so the finer one
        // is not a shrunken copy of the coarser.
        const float a = Lattice(x0, y0, period, seed + static_cast<uint32_t>(o)),
                    b = Lattice(x0 + 1, y0, period, seed + static_cast<uint32_t>(o));
        const float c = Lattice(x0, y0 + 1, period, seed + static_cast<uint32_t>(o)),
                    d = Lattice(x0 + 1, y0 + 1, period, seed + static_cast<uint32_t>(o));
        // Blends the upper two corners along x, then moves toward the blend of the lower two by
        // fy.
        sum += amp * ((a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy);
        norm += amp;
        amp *= 0.5f;
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / norm;
}
}  // namespace

TextureRef TextureFactory::White() {
    // Built on the first call and kept for the whole run, so callers share one object and a change
    // to it shows everywhere.
    static TextureRef white = [] {
        auto t = std::make_shared<Texture>("White", 4, 4);
        return t;
    }();
    return white;
}

TextureRef TextureFactory::Noise(const std::string& name, int size, const Color& a, const Color& b, int cells,
                                 uint32_t seed) {
    size = std::clamp(size, 1, 4096);
    // No more cells than pixels, so a cell is at least one pixel wide.
    cells = std::clamp(cells, 1, size);
    auto t = std::make_shared<Texture>(name, size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Maps the image width onto 0..cells. With size 256 and 8 cells, the column after the
            // last would be at 8, which the period wraps to 0, so the edges join.
            const float n = ValueNoise(static_cast<float>(x) * cells / size,
                                       static_cast<float>(y) * cells / size, cells, seed);
            t->SetPixel(x, y, Lerp(a, b, n));
        }
    return t;
}

TextureRef TextureFactory::Stripes(const std::string& name, int size, const Color& a, const Color& b,
                                   int count, bool vertical) {
    size = std::clamp(size, 1, 4096);
    count = std::clamp(count, 1, size);
    auto t = std::make_shared<Texture>(name, size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division numbers the bands, two per count. With size 64 and count 4, pixels
            // 0 to 7 are band 0 in colour a and 8 to 15 are band 1 in b. At the size limit the
            // product stays near 33 million, well within an int.
            const int c = vertical ? x : y;
            t->SetPixel(x, y, (c * count * 2 / size) % 2 == 0 ? a : b);
        }
    return t;
}

TextureRef TextureFactory::Checker(const std::string& name, int size, const Color& a, const Color& b,
                                   int cells) {
    size = std::clamp(size, 1, 4096);
    // With size 64 and 8 cells, pixel (9, 0) lies in cell 1 + 0, an odd sum, and gets b. An even
    // cell count keeps the alternation intact where the image repeats.
    cells = std::clamp(cells, 1, size);
    auto t = std::make_shared<Texture>(name, size, size);
    // Keeps the cell edges sharp when the texture is magnified.
    t->filterNearest = true;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y, ((x * cells / size) + (y * cells / size)) % 2 == 0 ? a : b);
    return t;
}

TextureRef TextureFactory::Gradient(const std::string& name, int width, int height, const Color& top,
                                    const Color& bottom) {
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    auto t = std::make_shared<Texture>(name, width, height);
    // Without this, filtering at the border would mix the bottom colour into the top row.
    t->repeat = false;
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 gives the last row exactly the bottom colour. A single row would
        // divide by zero, so it takes the top colour.
        const Color c =
            Lerp(top, bottom, height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f);
        for (int x = 0; x < width; ++x) t->SetPixel(x, y, c);
    }
    return t;
}

TextureRef TextureFactory::Windows(const std::string& name, int size, const Color& wall, const Color& glass,
                                   const Color& frame) {
    size = std::clamp(size, 8, 4096);
    auto t = std::make_shared<Texture>(name, size, size);
    // At size 100 the glass covers columns 22 to 77 and rows 20 to 71. The frame adds 5 pixels
    // around it, and 10 below as a sill, which still leaves wall on all four sides for tiling.
    const int x0 = size * 22 / 100, x1 = size * 78 / 100, y0 = size * 20 / 100, y1 = size * 72 / 100;
    const int f = std::max(1, size / 20);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color c = wall;
            // Later tests overwrite earlier ones: wall, then frame, then glass, then the mullion.
            if (x >= x0 - f && x < x1 + f && y >= y0 - f && y < y1 + f * 2) c = frame;
            if (x >= x0 && x < x1 && y >= y0 && y < y1) {
                // A pale reflection across the upper corner of the glass.
                const float k =
                    static_cast<float>((x - x0) + (y1 - y)) / static_cast<float>((x1 - x0) + (y1 - y0));
                // k grows from the lower left to the upper right corner of the glass, so the band
                // is diagonal. At size 100, pixel (70, 30) has k = (48 + 42) / 108 = 0.83 and is
                // lightened.
                c = k > 0.78f && k < 0.9f ? Lerp(glass, Color{1, 1, 1, 1}, 0.35f) : glass;
                if (std::abs(x - (x0 + x1) / 2) < std::max(1, f / 2)) c = frame;  // mullion
            }
            t->SetPixel(x, y, c);
        }
    return t;
}

TextureRef TextureFactory::SoftDot(const std::string& name, int size) {
    size = std::clamp(size, 2, 1024);
    auto t = std::make_shared<Texture>(name, size, size);
    t->repeat = false;
    const float h = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from pixel centres, which keeps the dot symmetric for even
            // and odd sizes.
            const float dx = (static_cast<float>(x) + 0.5f - h) / h,
                        dy = (static_cast<float>(y) + 0.5f - h) / h;
            // The factor 1.6 keeps the dot opaque out to 0.375 of the radius, after which it fades
            // to zero at the rim. Only alpha varies, so the edge takes on no dark fringe when
            // blended.
            const float a = Clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) * 1.6f);
            t->SetPixel(x, y, {1, 1, 1, a});
        }
    return t;
}

TextureRef TextureFactory::Disc(const std::string& name, int size, float ring) {
    size = std::clamp(size, 2, 1024);
    auto tex = std::make_shared<Texture>(name, size, size);
    tex->repeat = false;
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
            float a = Clamp01((1.0f - d) * r * 0.5f);
            if (ring > 0.0f) a *= Clamp01((d - (1.0f - ring)) * r * 0.5f);
            tex->SetPixel(x, y, {1, 1, 1, a});
        }
    }
    if (ring > 0.0f) {
        // The square inside the hole, 16 texels clear of the rim each way: bilinear reads of the
        // smallest mip level the UI atlas keeps (an eighth: two of its texels) never reach the rim.
        const float half = ((1.0f - ring) * r / std::sqrt(2.0f) - 16.0f) / static_cast<float>(size);
        if (half > 0.0f) {
            tex->clearUMin = tex->clearVMin = 0.5f - half;
            tex->clearUMax = tex->clearVMax = 0.5f + half;
        }
    }
    tex->MarkChanged();
    return tex;
}

}  // namespace dw
