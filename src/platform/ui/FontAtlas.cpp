// stb_truetype rasterisation into a shelf-packed RGBA atlas; outlines are dilated into the alpha.
#include "platform/ui/FontAtlas.h"

#include "platform/core/Log.h"

// Static so another user of stb_truetype in the program cannot clash with this copy.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <cstdio>

namespace dw {

namespace {
// Must stay in ascending order, because BucketFor takes the first size that is large enough.
constexpr float kBuckets[FontAtlas::kBucketCount] = {10, 12, 14, 16, 19, 22, 26, 30,
                                                     36, 42, 50, 60, 72, 86, 100};
constexpr int kPad = 2;  // empty texels around each glyph so bilinear filtering stays inside it
}  // namespace

struct FontAtlas::FontData {
    // The info struct keeps a pointer into these bytes, so both live and die together and the
    // vector must not change after stbtt_InitFont.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

FontAtlas::FontAtlas()
    : atlas_(std::make_shared<Texture>("FontAtlas", kAtlasSize, kAtlasSize)),
      glyphs_(static_cast<size_t>(kBucketCount) * 2) {
    // Transparent white: glyph texels only change alpha and darken for outlines.
    auto& px = atlas_->Pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
    atlas_->MarkChanged();
}

FontAtlas::~FontAtlas() = default;

std::string FontAtlas::DefaultFontPath() {
#ifdef DEADWAVE_FONT_DIR
    return std::string(DEADWAVE_FONT_DIR) + "/DejaVuSans.ttf";
#else
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
#endif
}

// Builds the font in a local object and moves it into font_ only on success, so a failed load
// leaves an earlier font in use. Load before the first Glyph call: entries looked up without a
// font are marked ready and stay empty.
bool FontAtlas::Load(const std::string& path) {
    auto data = std::make_unique<FontData>();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Log::Warn("font %s not found; texts will not be drawn", path.c_str());
        return false;
    }
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data->bytes.insert(data->bytes.end(), buf, buf + n);
    std::fclose(f);
    const int offset = stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
    if (data->bytes.size() < 12 || offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset)) {
        Log::Warn("%s is not a usable TrueType font; texts will not be drawn", path.c_str());
        return false;
    }
    stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
    font_ = std::move(data);
    loaded_ = true;
    return true;
}

// A request for 20 pixels gives index 5, the 22 pixel size. Above 100 the last bucket is returned,
// so larger text is scaled up from it.
int FontAtlas::BucketFor(float pixelSize) {
    for (int i = 0; i < kBucketCount; ++i) {
        if (kBuckets[i] >= pixelSize) return i;
    }
    return kBucketCount - 1;
}

float FontAtlas::BucketPixels(int bucket) {
    return kBuckets[std::clamp(bucket, 0, kBucketCount - 1)];
}

float FontAtlas::OutlinePixels(int bucket) {
    // Grows with the glyph size but never drops below one texel: 10 gives 1, 50 gives 4 and 100
    // gives 7.
    return std::max(1.0f, std::round(BucketPixels(bucket) / 14.0f));
}

// The result is always within the first and last codepoints, which lets Glyph subtract
// kFirstCodepoint and index without another check. The control codes 127 to 159 also become '?'.
uint32_t FontAtlas::Normalise(uint32_t cp) {
    if (cp < static_cast<uint32_t>(kFirstCodepoint) || cp > static_cast<uint32_t>(kLastCodepoint) ||
        (cp >= 127 && cp < 160))
        return '?';
    return cp;
}

float FontAtlas::Ascent(int bucket) const {
    if (!loaded_) return 0.0f;
    return font_->ascent * stbtt_ScaleForMappingEmToPixels(&font_->info, BucketPixels(bucket));
}

float FontAtlas::Descent(int bucket) const {
    if (!loaded_) return 0.0f;
    // The font stores descent as a negative number below the baseline, hence the sign change here
    // and the subtraction in LineHeight.
    return -font_->descent * stbtt_ScaleForMappingEmToPixels(&font_->info, BucketPixels(bucket));
}

float FontAtlas::LineHeight(int bucket) const {
    // Without a font the bucket size stands in, so lines still advance by a non-zero height.
    if (!loaded_) return BucketPixels(bucket);
    const float s = stbtt_ScaleForMappingEmToPixels(&font_->info, BucketPixels(bucket));
    return (font_->ascent - font_->descent + font_->lineGap) * s;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right, int bucket) const {
    if (!loaded_) return 0.0f;
    const float s = stbtt_ScaleForMappingEmToPixels(&font_->info, BucketPixels(bucket));
    return stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(Normalise(left)),
                                         static_cast<int>(Normalise(right))) *
           s;
}

// Returns a reference into a table that is sized once in the constructor, so it stays valid for
// the atlas's lifetime. Bucket 5 with an outline is row 11, and 'A' (65) is column 33.
const GlyphInfo& FontAtlas::Glyph(uint32_t codepoint, int bucket, bool outline) {
    bucket = std::clamp(bucket, 0, kBucketCount - 1);
    const uint32_t cp = Normalise(codepoint);
    GlyphInfo& g = glyphs_[static_cast<size_t>(bucket) * 2 + (outline ? 1 : 0)][cp - kFirstCodepoint];
    if (!g.ready) {
        // Set before rasterising so that an empty glyph, or one that found no room, is not tried
        // again on every call.
        g.ready = true;
        if (loaded_) Rasterise(cp, bucket, outline, g);
    }
    return g;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph, with one texel between
// neighbours. From an empty atlas, a 20 by 30 glyph lands at (1, 1), the next starts at x = 22,
// and the following shelf at y = 32.
bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    if (shelfX_ + w + 1 > kAtlasSize) {  // next shelf
        shelfY_ += shelfH_ + 1;
        shelfX_ = 1;
        shelfH_ = 0;
    }
    // Fails for this height only; a shorter glyph may still fit later, so full_ does not stop
    // further attempts.
    if (shelfY_ + h + 1 > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

bool FontAtlas::Rasterise(uint32_t cp, int bucket, bool outline, GlyphInfo& g) {
    const stbtt_fontinfo* info = &font_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(info, BucketPixels(bucket));
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info, static_cast<int>(cp), &advance, &lsb);
    // Stored before the early returns below, so spaces and glyphs that find no room still move the
    // pen.
    g.advance = advance * scale;
    int x0, y0, x1, y1;  // stb's box: y down from the baseline
    stbtt_GetCodepointBitmapBox(info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    if (gw <= 0 || gh <= 0) return true;  // a space

    const int r = outline ? static_cast<int>(OutlinePixels(bucket)) : 0;
    // The outline needs r extra texels on each side and the padding must remain outside it. At 14
    // pixels r is 1 and the border 3, so an outlined 10 by 12 glyph reserves 16 by 18.
    const int border = kPad + r;
    const int w = gw + 2 * border, h = gh + 2 * border;
    int ax, ay;
    if (!Reserve(w, h, ax, ay)) {
        if (!full_) Log::Warn("font atlas is full; some glyphs will be missing");
        full_ = true;
        return false;
    }
    scratch_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Starts border texels in and down, with the padded width as stride, which leaves a zeroed
    // margin on all four sides.
    stbtt_MakeCodepointBitmap(
        info, &scratch_[static_cast<size_t>(border) * static_cast<size_t>(w) + static_cast<size_t>(border)],
        gw, gh, w, scale, scale, static_cast<int>(cp));

    // Outline: coverage of the glyph grown by r texels with a soft one-texel rim.
    dilated_.assign(scratch_.size(), 0);
    if (r > 0) {
        const float reach = static_cast<float>(r) + 1.0f;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float best = 0.0f;
                // Takes the strongest neighbour after distance falloff. With r = 1, weights are 1
                // up to distance 1, about 0.59 on the diagonal and 0 at distance 2.
                for (int dy = -r - 1; dy <= r + 1; ++dy) {
                    const int sy = y + dy;
                    if (sy < 0 || sy >= h) continue;
                    for (int dx = -r - 1; dx <= r + 1; ++dx) {
                        const int sx = x + dx;
                        if (sx < 0 || sx >= w) continue;
                        const float cov = scratch_[static_cast<size_t>(sy) * static_cast<size_t>(w) +
                                                   static_cast<size_t>(sx)] /
                                          255.0f;
                        // The weight never exceeds 1, so this neighbour cannot beat the best and
                        // the square root is skipped.
                        if (cov <= best) continue;
                        const float weight =
                            Clamp01(reach - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
                        best = std::max(best, cov * weight);
                    }
                }
                dilated_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    static_cast<uint8_t>(best * 255.0f + 0.5f);
            }
        }
    }

    // White fill over a black outline, stored with straight alpha.
    auto& px = atlas_->Pixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t s = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            const float fill = scratch_[s] / 255.0f;
            const float rim = dilated_[s] / 255.0f;
            // Composites the fill over the rim, then divides by alpha to undo premultiplication.
            // Fill 0.5 over a full rim gives alpha 1 and mid grey; with no rim, alpha equals the
            // fill and the colour stays white.
            const float alpha = fill + (1.0f - fill) * rim;
            const float white = alpha > 0.0f ? fill / alpha : 1.0f;
            uint8_t* p = &px[(static_cast<size_t>(ay + y) * kAtlasSize + static_cast<size_t>(ax + x)) * 4];
            const auto v = static_cast<uint8_t>(white * 255.0f + 0.5f);
            p[0] = p[1] = p[2] = v;
            p[3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
        }
    }
    atlas_->MarkChanged();

    const float inv = 1.0f / kAtlasSize;
    g.drawn = true;
    // Flips stb's downward y, so its bottom edge becomes the minimum. With y0 = -10, y1 = 2 and a
    // border of 3, the box runs from -5 to 13.
    g.boxMin = {static_cast<float>(x0 - border), static_cast<float>(-(y1 + border))};
    g.boxMax = {static_cast<float>(x1 + border), static_cast<float>(-(y0 - border))};
    g.uvMin = {ax * inv, ay * inv};
    g.uvMax = {(ax + w) * inv, (ay + h) * inv};
    return true;
}

}  // namespace dw
