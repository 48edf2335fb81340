/*
 * Builds sprites from whole textures or pixel rectangles, stored as texture fractions that are
 * turned back into pixels on demand.
 */
#include "platform/render/Sprite.h"

namespace dw {

Vec2 Sprite::PixelSize() const {
    if (!texture) return {1, 1};
    return {(uvMax.x - uvMin.x) * static_cast<float>(texture->Width()),
            (uvMax.y - uvMin.y) * static_cast<float>(texture->Height())};
}

Sprite Sprite::Whole(TextureRef texture, float pixelsPerUnit) {
    Sprite s;
    s.texture = std::move(texture);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

Sprite Sprite::Region(TextureRef texture, int x, int y, int w, int h, float pixelsPerUnit) {
    Sprite s;
    if (texture) {
        const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        // In a 256-wide texture, x 64 and w 32 give u 0.25 to 0.375, which PixelSize turns back
        // into 32.
        s.uvMin = {static_cast<float>(x) / tw, static_cast<float>(y) / th};
        s.uvMax = {static_cast<float>(x + w) / tw, static_cast<float>(y + h) / th};
    }
    // Moved only after the size reads above, since the move empties `texture`.
    s.texture = std::move(texture);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

}  // namespace dw
