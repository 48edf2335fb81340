// Images are placed by AtlasPacker and copied in with their padded border; a full atlas starts afresh
// (at most once a frame) and refills with what is still drawn.
#include "platform/backend/gl/GlUiAtlas.h"

#include "platform/render/Texture.h"

namespace dw {

namespace {
constexpr int kWhiteSize = 8;  // the plain white block
// Reset raises this before taking it, so the first fill gets generation 1 and a handle whose upper
// half is 0 matches no filled atlas.
uint64_t gGeneration = 0;      // shared by every atlas, so a texture's handle names one atlas's entries
}  // namespace

GlUiAtlas::~GlUiAtlas() {
    // The name is 0 until Create has run, so an atlas that was never created makes no GL call
    // here.
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlUiAtlas::Create() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Level 3 is the last one the padding covers: 8 texels of repeated edge shrink to 4, 2 and
    // then 1. A further level would blend neighbouring images.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entries_.reserve(256);
    Reset();
}

bool GlUiAtlas::Eligible(const dw::Texture& t) {
    return !t.filterNearest && t.Width() <= kMaxImage && t.Height() <= kMaxImage;
}

void GlUiAtlas::Reset() {
    // A new generation makes the handle in every texture stale at once, without visiting the
    // textures.
    generation_ = ++gGeneration;
    entries_.clear();
    packer_.Reset();
    // The white block first: plain-colour quads sample its middle.
    int x = 0, y = 0;
    packer_.Allocate(kWhiteSize, kWhiteSize, x, y);
    staging_.assign(static_cast<size_t>(kWhiteSize + 2 * kPadding) * (kWhiteSize + 2 * kPadding) * 4, 255);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x - kPadding, y - kPadding, kWhiteSize + 2 * kPadding,
                    kWhiteSize + 2 * kPadding, GL_RGBA, GL_UNSIGNED_BYTE, staging_.data());
    const float centre = (static_cast<float>(x) + kWhiteSize * 0.5f) / kSize;
    const float centreY = (static_cast<float>(y) + kWhiteSize * 0.5f) / kSize;
    whiteOffset_ = Vec2(centre, centreY);
    // A zero scale collapses whatever uv a quad carries onto the block's centre, so plain quads
    // need no uv of their own.
    whiteScale_ = Vec2(0.0f);
    dirty_ = true;
}

void GlUiAtlas::Upload(const dw::Texture& t, const Entry& e) {
    AtlasPacker::Pad(t.Pixels().data(), e.w, e.h, kPadding, staging_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, e.x - kPadding, e.y - kPadding, e.w + 2 * kPadding, e.h + 2 * kPadding,
                    GL_RGBA, GL_UNSIGNED_BYTE, staging_.data());
    dirty_ = true;
}

bool GlUiAtlas::Place(const dw::Texture* t, Vec2& uvOffset, Vec2& uvScale) {
    if (!texture_) return false;
    if (!t) {
        uvOffset = whiteOffset_;
        uvScale = whiteScale_;
        return true;
    }
    if (!Eligible(*t)) return false;
    // The upper 32 bits hold the generation, the lower 32 the entry's index plus one, with 0
    // meaning not placed. In generation 3 the handle 0x300000005 gives slot 5, which is
    // entries_[4].
    const uint64_t slot = (t->uiAtlasHandle >> 32) == generation_ ? (t->uiAtlasHandle & 0xffffffffu) : 0;
    if (slot == 0 || slot > entries_.size()) {
        int x = 0, y = 0;
        if (!packer_.Allocate(t->Width(), t->Height(), x, y)) {
            // A second failure in the same frame is final, which also ends the recursion below: an
            // image that finds no room in a fresh atlas returns false.
            if (resetThisFrame_) return false;
            // Full of images nobody may draw any more: start afresh, once a frame.
            resetThisFrame_ = true;
            Reset();
            return Place(t, uvOffset, uvScale);
        }
        entries_.push_back({x, y, t->Width(), t->Height(), t->Version()});
        Upload(*t, entries_.back());
        // Taken after the push, so the size is already the new index plus one. The call below then
        // finds the entry by this handle and with a matching version.
        t->uiAtlasHandle = (generation_ << 32) | static_cast<uint64_t>(entries_.size());
        return Place(t, uvOffset, uvScale);
    }
    Entry& e = entries_[slot - 1];
    if (e.version != t->Version()) {
        e.version = t->Version();
        Upload(*t, e);
    }
    // With kSize 2048, an image at x 512 and 256 wide gets offset 0.25 and scale 0.125 across.
    uvOffset = Vec2(static_cast<float>(e.x), static_cast<float>(e.y)) / static_cast<float>(kSize);
    uvScale = Vec2(static_cast<float>(e.w), static_cast<float>(e.h)) / static_cast<float>(kSize);
    return true;
}

void GlUiAtlas::FinishUploads() {
    // Uploads write level 0 only. Rebuilding here costs one pass however many images were copied.
    if (!dirty_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
}

}  // namespace dw
