// One TrueType font rasterised on demand into a shared glyph texture, at a ladder of pixel sizes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace dw {

struct GlyphInfo {
    bool ready = false;               // looked at (rasterised or found empty)
    bool drawn = false;               // has pixels in the atlas
    Vec2 boxMin{0, 0}, boxMax{0, 0};  // bitmap box from the pen on the baseline, pixels, y up
    Vec2 uvMin{0, 0}, uvMax{0, 0};    // atlas rect; uvMin is the box's top-left
    float advance = 0.0f;             // pixels
};

class FontAtlas {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr int kFirstCodepoint = 32;
    static constexpr int kLastCodepoint = 255;  // ASCII and Latin-1; anything else draws as '?'
    static constexpr int kBucketCount = 15;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads a .ttf file; false (with a warning) when it is missing or not a font.
    bool Load(const std::string& path);
    bool IsLoaded() const { return loaded_; }
    // DEADWAVE_FONT_DIR/DejaVuSans.ttf.
    static std::string DefaultFontPath();

    // Glyphs are rasterised at fixed sizes; a text uses the smallest size at least as large as it
    // is drawn, scaled down a little, so glyph edges stay sharp without a size per pixel.
    static int BucketFor(float pixelSize);
    static float BucketPixels(int bucket);

    // The glyph at a bucket, with a dark outline baked in or not; rasterised on first use.
    const GlyphInfo& Glyph(uint32_t codepoint, int bucket, bool outline);
    float Ascent(int bucket) const;      // pixels above the baseline
    float Descent(int bucket) const;     // pixels below the baseline (positive)
    float LineHeight(int bucket) const;  // baseline to baseline
    float Kerning(uint32_t left, uint32_t right, int bucket) const;
    static float OutlinePixels(int bucket);

    const TextureRef& AtlasTexture() const { return atlas_; }
    bool Full() const { return full_; }

private:
    struct FontData;
    static uint32_t Normalise(uint32_t codepoint);
    bool Rasterise(uint32_t codepoint, int bucket, bool outline, GlyphInfo& g);
    bool Reserve(int w, int h, int& x, int& y);

    std::unique_ptr<FontData> font_;
    bool loaded_ = false;
    TextureRef atlas_;
    static constexpr int kGlyphs = kLastCodepoint - kFirstCodepoint + 1;
    std::vector<std::array<GlyphInfo, kGlyphs>> glyphs_;  // [bucket * 2 + outline]
    std::vector<uint8_t> scratch_, dilated_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    bool full_ = false;
};

}  // namespace dw
