// Draws a sprite as a quad in the object's x/y plane, or turned to face the camera (billboard).
#pragma once

#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace dw {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() { castShadows = false; }
    Bounds WorldBounds() const override;

    Sprite sprite;
    Color color{1, 1, 1, 1};  // multiplies the sprite; alpha fades it
    bool billboard = false;   // true: always faces the camera that draws it
    bool additive = false;    // glow (muzzle flashes) instead of alpha blending
    bool flipX = false, flipY = false;
};

}  // namespace dw
