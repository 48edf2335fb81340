// One texture that holds the UI's images and the font's glyphs side by side, so a screen of text,
// panels and icons draws in one call instead of one per texture change.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/AtlasPacker.h"

namespace dw {

class Texture;

class GlUiAtlas {
public:
    static constexpr int kSize = 2048;      // texels per side
    static constexpr int kPadding = 8;      // texels of repeated edge around each image (mip levels 0-3)
    static constexpr int kMaxImage = 1024;  // larger images draw from their own texture

    GlUiAtlas() = default;
    ~GlUiAtlas();
    GlUiAtlas(const GlUiAtlas&) = delete;
    GlUiAtlas& operator=(const GlUiAtlas&) = delete;

    // Needs the GL context current.
    void Create();
    GLuint Texture() const { return texture_; }

    // Where `texture` (null: plain white) lies in the atlas, as an offset and a scale of its uv;
    // copies it in on first use and again after it changed. False when it cannot go in (too large,
    // pixel-art filtering, or no room even after starting the atlas afresh once this frame).
    bool Place(const dw::Texture* texture, Vec2& uvOffset, Vec2& uvScale);
    // Called once per frame before the UI is built; after it, before drawing, FinishUploads.
    void BeginFrame() { resetThisFrame_ = false; }
    // True once the atlas started afresh this frame: places handed out before it are stale.
    bool ResetThisFrame() const { return resetThisFrame_; }
    // Rebuilds the mip levels when something was copied in this frame.
    void FinishUploads();

    static bool Eligible(const dw::Texture& texture);

private:
    struct Entry {
        int x, y, w, h;
        uint32_t version;
    };
    void Reset();
    void Upload(const dw::Texture& t, const Entry& e);

    GLuint texture_ = 0;
    uint64_t generation_ = 0;  // handles of other generations (or other atlases) are stale
    std::vector<Entry> entries_;
    AtlasPacker packer_{kSize, kPadding, 8};  // origins on multiples of 8: mip levels 1-3 stay aligned
    bool resetThisFrame_ = false;
    bool dirty_ = false;
    Vec2 whiteOffset_{0.0f}, whiteScale_{0.0f};
    std::vector<uint8_t> staging_;
};

}  // namespace dw
