// A region of a texture with a pivot and a world size scale: what sprite renderers and UI images draw.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace dw {

struct Sprite {
    TextureRef texture;             // null: no picture, plain colour
    Vec2 uvMin{0, 0}, uvMax{1, 1};  // region in texture coordinates (0,0 top-left of the image)
    Vec2 pivot{0.5f, 0.5f};         // in the region, 0..1 from the bottom-left
    float pixelsPerUnit = 100.0f;

    Sprite() = default;
    explicit Sprite(TextureRef t, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1})
        : texture(std::move(t)), uvMin(uv0), uvMax(uv1) {}
    explicit operator bool() const { return texture != nullptr; }

    // Size of the region in pixels (1x1 for a sprite without a texture).
    Vec2 PixelSize() const;
    // Size in world units.
    Vec2 WorldSize() const { return PixelSize() / (pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f); }
    // The whole texture, or a pixel rectangle of it (x, y from the top-left).
    static Sprite Whole(TextureRef texture, float pixelsPerUnit = 100.0f);
    static Sprite Region(TextureRef texture, int x, int y, int w, int h, float pixelsPerUnit = 100.0f);
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace dw
