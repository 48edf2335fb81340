// Shelf packing with a padded border of repeated edge texels, so bilinear and mip filtering never read
// a neighbour; a full atlas starts afresh (at most once a frame) and refills with what is still drawn.
#include "platform/backend/gl/GlUiAtlas.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace dw {

namespace {
constexpr int kAlign = 8;      // image origins on multiples of 8, so mip levels 1-3 stay aligned
constexpr int kWhiteSize = 8;  // the plain white block
uint64_t gGeneration = 0;      // shared by every atlas, so a texture's handle names one atlas's entries

int AlignUp(int v) {
    return (v + kAlign - 1) / kAlign * kAlign;
}
}  // namespace

GlUiAtlas::~GlUiAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlUiAtlas::Create() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
    generation_ = ++gGeneration;
    entries_.clear();
    cursorX_ = cursorY_ = rowHeight_ = 0;
    // The white block first: plain-colour quads sample its middle.
    int x = 0, y = 0;
    Allocate(kWhiteSize, kWhiteSize, x, y);
    staging_.assign(static_cast<size_t>(kWhiteSize + 2 * kPadding) * (kWhiteSize + 2 * kPadding) * 4, 255);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x - kPadding, y - kPadding, kWhiteSize + 2 * kPadding,
                    kWhiteSize + 2 * kPadding, GL_RGBA, GL_UNSIGNED_BYTE, staging_.data());
    const float centre = (static_cast<float>(x) + kWhiteSize * 0.5f) / kSize;
    const float centreY = (static_cast<float>(y) + kWhiteSize * 0.5f) / kSize;
    whiteOffset_ = Vec2(centre, centreY);
    whiteScale_ = Vec2(0.0f);
    dirty_ = true;
}

// Room for a w x h image plus its padding; (x, y) is the image's own first texel.
bool GlUiAtlas::Allocate(int w, int h, int& x, int& y) {
    const int pw = AlignUp(w + 2 * kPadding), ph = AlignUp(h + 2 * kPadding);
    if (pw > kSize || ph > kSize) return false;
    if (cursorX_ + pw > kSize) {
        cursorY_ += rowHeight_;
        cursorX_ = 0;
        rowHeight_ = 0;
    }
    if (cursorY_ + ph > kSize) return false;
    x = cursorX_ + kPadding;
    y = cursorY_ + kPadding;
    cursorX_ += pw;
    rowHeight_ = std::max(rowHeight_, ph);
    return true;
}

void GlUiAtlas::Upload(const dw::Texture& t, const Entry& e) {
    const int pw = e.w + 2 * kPadding, ph = e.h + 2 * kPadding;
    staging_.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4);
    const std::vector<uint8_t>& src = t.Pixels();
    for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - kPadding, 0, e.h - 1);
        const uint8_t* row = &src[static_cast<size_t>(sy) * static_cast<size_t>(e.w) * 4];
        uint8_t* out = &staging_[static_cast<size_t>(y) * static_cast<size_t>(pw) * 4];
        for (int x = 0; x < kPadding; ++x) std::copy(row, row + 4, out + x * 4);
        std::copy(row, row + static_cast<size_t>(e.w) * 4, out + kPadding * 4);
        const uint8_t* last = row + static_cast<size_t>(e.w - 1) * 4;
        for (int x = kPadding + e.w; x < pw; ++x) std::copy(last, last + 4, out + x * 4);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, e.x - kPadding, e.y - kPadding, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE,
                    staging_.data());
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
    const uint64_t slot = (t->uiAtlasHandle >> 32) == generation_ ? (t->uiAtlasHandle & 0xffffffffu) : 0;
    if (slot == 0 || slot > entries_.size()) {
        int x = 0, y = 0;
        if (!Allocate(t->Width(), t->Height(), x, y)) {
            if (resetThisFrame_) return false;
            // Full of images nobody may draw any more: start afresh, once a frame.
            resetThisFrame_ = true;
            Reset();
            return Place(t, uvOffset, uvScale);
        }
        entries_.push_back({x, y, t->Width(), t->Height(), t->Version()});
        Upload(*t, entries_.back());
        t->uiAtlasHandle = (generation_ << 32) | static_cast<uint64_t>(entries_.size());
        return Place(t, uvOffset, uvScale);
    }
    Entry& e = entries_[slot - 1];
    if (e.version != t->Version()) {
        e.version = t->Version();
        Upload(*t, e);
    }
    uvOffset = Vec2(static_cast<float>(e.x), static_cast<float>(e.y)) / static_cast<float>(kSize);
    uvScale = Vec2(static_cast<float>(e.w), static_cast<float>(e.h)) / static_cast<float>(kSize);
    return true;
}

void GlUiAtlas::FinishUploads() {
    if (!dirty_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
}

}  // namespace dw
