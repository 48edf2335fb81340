// Shelves fill left to right; a new shelf starts under the tallest image of the last one.
#include "platform/render/AtlasPacker.h"

#include <algorithm>

namespace dw {

// The lower limits keep later arithmetic valid: an align_ of 0 would divide by zero in Allocate,
// and negative padding would shrink cells.
AtlasPacker::AtlasPacker(int size, int padding, int align)
    : size_(std::max(size, 1)), padding_(std::max(padding, 0)), align_(std::max(align, 1)) {}

void AtlasPacker::Reset() {
    cursorX_ = cursorY_ = rowHeight_ = 0;
}

// Reserves an aligned cell including the border, and returns the texel just inside that border. On
// false, x and y are left untouched.
bool AtlasPacker::Allocate(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0 || w > size_ || h > size_) return false;
    // Rounds up to a multiple of align_: with padding 2 and alignment 4, a width of 10 becomes 14,
    // then 16.
    const auto alignUp = [this](int v) { return (v + align_ - 1) / align_ * align_; };
    const int pw = alignUp(w + 2 * padding_), ph = alignUp(h + 2 * padding_);
    if (pw > size_ || ph > size_) return false;
    if (cursorX_ + pw > size_) {
        cursorY_ += rowHeight_;
        cursorX_ = 0;
        rowHeight_ = 0;
    }
    if (cursorY_ + ph > size_) return false;
    x = cursorX_ + padding_;
    y = cursorY_ + padding_;
    cursorX_ += pw;
    // The tallest cell sets where the next shelf begins, so later images cannot overlap this one.
    rowHeight_ = std::max(rowHeight_, ph);
    return true;
}

void AtlasPacker::Pad(const uint8_t* src, int w, int h, int padding, std::vector<uint8_t>& out) {
    const int pw = w + 2 * padding, ph = h + 2 * padding;
    out.resize(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4);
    for (int y = 0; y < ph; ++y) {
        // Border rows reuse the nearest image row: with padding 2 and h 4, rows 0 and 1 read
        // source row 0, rows 6 and 7 read row 3.
        const int sy = std::clamp(y - padding, 0, h - 1);
        const uint8_t* row = src + static_cast<size_t>(sy) * static_cast<size_t>(w) * 4;
        uint8_t* line = &out[static_cast<size_t>(y) * static_cast<size_t>(pw) * 4];
        for (int x = 0; x < padding; ++x) std::copy(row, row + 4, line + x * 4);
        std::copy(row, row + static_cast<size_t>(w) * 4, line + padding * 4);
        const uint8_t* last = row + static_cast<size_t>(w - 1) * 4;
        for (int x = padding + w; x < pw; ++x) std::copy(last, last + 4, line + x * 4);
    }
}

}  // namespace dw
