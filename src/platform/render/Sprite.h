// A region of a texture drawn as a 2D picture (UI images, sprite renderers).
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace dw {

struct Sprite {
    TextureRef texture;             // nullptr: no picture, plain colour
    Vec2 uvMin{0, 0}, uvMax{1, 1};  // texture rect, (0, 0) the top-left corner of the texture

    Sprite() = default;
    explicit Sprite(TextureRef t, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) : texture(std::move(t)), uvMin(uv0), uvMax(uv1) {}
    explicit operator bool() const { return texture != nullptr; }
};

}  // namespace dw
