// A UI picture: a sprite (texture region) or plain colour, optionally filled only in part.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace dw {

enum class ImageFill { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Sprite sprite;  // no texture: plain colour
    ImageFill fillMethod = ImageFill::None;
    float fillAmount = 1.0f;  // 0..1 of the image shown (with a fill method)
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
    // top. Radial360: the sweep starts at the top.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360

    void Emit(UiDrawContext& ctx) override;

    // The element-unit rects the image covers now (radial fills come as thin columns). Returns the
    // count written, at most `capacity`. Tests and the batch use the same geometry.
    int CoveredRects(UiRect* out, int capacity) const;

    static constexpr int kMaxRadialColumns = 64;

private:
    // The texture's clear middle in element units (see Texture::clearUMin); empty when it has none.
    UiRect ClearRect() const;
};

}  // namespace dw
