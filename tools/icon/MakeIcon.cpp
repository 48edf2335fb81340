// Draws the game's desktop icon in the game's palette (a zombie head over the logo's red wave) and
// writes it as PNG files at the sizes desktops look for: DIR/NxN/apps/deadwave.png.
//   tool_make_icon DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "platform/backend/gl/PngWriter.h"

namespace {

using dw::Color;

struct Rgba {
    float r, g, b, a;
};

// Coverage of a shape given as a signed distance (negative inside), one pixel of smoothing.
float Cover(float distance, float pixel) {
    return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1.0f) * std::min(rx, ry);
}

float Box(float x, float y, float cx, float cy, float hx, float hy, float round) {
    const float dx = std::fabs(x - cx) - hx + round, dy = std::fabs(y - cy) - hy + round;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
}

void Over(Rgba& dst, const Color& c, float coverage) {
    const float a = coverage * c.a;
    dst.r = dst.r * (1 - a) + c.r * a;
    dst.g = dst.g * (1 - a) + c.g * a;
    dst.b = dst.b * (1 - a) + c.b * a;
    dst.a = dst.a + a * (1 - dst.a);
}

Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The icon at unit scale: x and y in [0, 1], y down; `px` is one output pixel in those units.
Rgba Sample(float x, float y, float px) {
    Rgba o{0, 0, 0, 0};
    // A rounded tile, night sky fading to a dark red at the bottom.
    const float tile = Box(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.12f);
    const Color top{0.10f, 0.09f, 0.16f}, bottom{0.24f, 0.07f, 0.09f};
    const Color sky{top.r + (bottom.r - top.r) * y, top.g + (bottom.g - top.g) * y,
                    top.b + (bottom.b - top.b) * y};
    Over(o, sky, Cover(tile, px));
    if (o.a <= 0.0f) return o;
    const float inTile = Cover(tile, px);

    // The logo's red wave across the lower part.
    const float wave = 0.80f + 0.035f * std::sin(x * 12.0f);
    Over(o, Color{0.92f, 0.20f, 0.16f}, Cover(std::fabs(y - wave) - 0.045f, px) * inTile);

    // The head: zombie skin, darker toward the jaw, with a torn ear.
    const float head =
        std::min(Circle(x, y, 0.5f, 0.45f, 0.27f), Box(x, y, 0.5f, 0.62f, 0.19f, 0.12f, 0.08f));
    Over(o, Shade(dw::Palette::kZombieSkin, 1.05f - 0.35f * std::clamp((y - 0.25f) * 1.6f, 0.0f, 1.0f)),
         Cover(head, px));
    Over(o, Shade(dw::Palette::kZombieSkin, 0.75f), Cover(Ellipse(x, y, 0.235f, 0.47f, 0.035f, 0.06f), px));
    // Sunken eyes, one bigger, with red glints.
    const Color socket = Shade(dw::Palette::kBlack, 0.8f);
    Over(o, socket, Cover(Ellipse(x, y, 0.40f, 0.43f, 0.075f, 0.065f), px));
    Over(o, socket, Cover(Ellipse(x, y, 0.61f, 0.44f, 0.06f, 0.075f), px));
    Over(o, Color{1.0f, 0.25f, 0.2f}, Cover(Circle(x, y, 0.41f, 0.44f, 0.02f), px));
    Over(o, Color{1.0f, 0.25f, 0.2f}, Cover(Circle(x, y, 0.60f, 0.45f, 0.017f), px));
    // A stitched scar over the brow.
    Over(o, Shade(dw::Palette::kZombieSkin, 0.55f),
         Cover(Box(x, y, 0.55f, 0.305f, 0.09f, 0.008f, 0.004f), px));
    for (float sx : {0.48f, 0.53f, 0.58f, 0.63f})
        Over(o, Shade(dw::Palette::kZombieSkin, 0.55f),
             Cover(Box(x, y, sx, 0.305f, 0.006f, 0.025f, 0.003f), px));
    // The mouth with its uneven teeth.
    Over(o, socket, Cover(Box(x, y, 0.51f, 0.64f, 0.12f, 0.045f, 0.03f), px));
    const Color tooth{0.93f, 0.91f, 0.78f};
    const float teeth[][2] = {{0.43f, 0.028f}, {0.48f, 0.022f}, {0.53f, 0.03f}, {0.58f, 0.02f}};
    for (const auto& t : teeth) Over(o, tooth, Cover(Box(x, y, t[0], 0.61f, 0.016f, t[1], 0.006f), px));
    return o;
}

bool WriteIcon(const std::filesystem::path& dir, int size) {
    constexpr int kSuper = 4;  // samples per pixel side
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    const float px = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSuper; ++sy) {
                for (int sx = 0; sx < kSuper; ++sx) {
                    const float u = (static_cast<float>(x) + (sx + 0.5f) / kSuper) * px;
                    const float v = (static_cast<float>(y) + (sy + 0.5f) / kSuper) * px;
                    const Rgba s = Sample(u, v, px);
                    // Premultiplied, so edges blend with what the desktop puts behind.
                    sum.r += s.r * s.a;
                    sum.g += s.g * s.a;
                    sum.b += s.b * s.a;
                    sum.a += s.a;
                }
            }
            const float a = sum.a / (kSuper * kSuper);
            const auto byte = [](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
            p[1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
            p[2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
            p[3] = byte(a);
        }
    }
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    std::error_code ec;
    std::filesystem::create_directories(dir / name / "apps", ec);
    const std::filesystem::path file = dir / name / "apps" / "deadwave.png";
    if (ec || !dw::PngWriter::Write(file.string(), size, size, pixels)) {
        std::fprintf(stderr, "tool_make_icon: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tool_make_icon DIR\n");
        return 2;
    }
    for (int size : {32, 48, 64, 128, 256}) {
        if (!WriteIcon(argv[1], size)) return 1;
    }
    return 0;
}
