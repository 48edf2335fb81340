// Places images in a square atlas on shelves (rows), each with a border of repeated edge texels so
// bilinear and mip filtering never read a neighbour. Pure bookkeeping; the backend copies the texels.
#pragma once

#include <cstdint>
#include <vector>

namespace dw {

class AtlasPacker {
public:
    // `size` texels per side, `padding` texels of border, image origins on multiples of `align`.
    AtlasPacker(int size, int padding, int align);

    // The image's own first texel for a w x h image, or false when it does not fit (any more).
    bool Allocate(int w, int h, int& x, int& y);
    // Forgets every place: the atlas is empty again.
    void Reset();

    // `src` (w x h RGBA8, top row first) with `padding` texels of repeated edge on every side, into
    // `out` ((w + 2 padding) x (h + 2 padding) RGBA8).
    static void Pad(const uint8_t* src, int w, int h, int padding, std::vector<uint8_t>& out);

    int Size() const { return size_; }
    int Padding() const { return padding_; }

private:
    int size_, padding_, align_;
    int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
};

}  // namespace dw
