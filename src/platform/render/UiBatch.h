// The frame's screen-space UI: textured, coloured quads in pixels (origin top-left, y down), drawn on
// top of every camera in submission order. The UI system fills it in PrepareDraw; the renderer draws it.
#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace dw {

struct UiQuad {
    Vec2 min{0, 0}, max{0, 0};         // pixel rect
    Vec2 uvMin{0, 0}, uvMax{1, 1};     // texture rect (0..1); ignored without a texture
    Color color{1, 1, 1, 1};           // multiplies the texture
    const Texture* texture = nullptr;  // nullptr draws plain colour
    bool clip = false;                 // restrict to clipMin..clipMax
    Vec2 clipMin{0, 0}, clipMax{0, 0};
};

class UiBatch {
public:
    UiBatch() { quads_.reserve(4096); }
    void Clear() { quads_.clear(); }
    void Add(const UiQuad& q) { quads_.push_back(q); }
    const std::vector<UiQuad>& Quads() const { return quads_; }

private:
    std::vector<UiQuad> quads_;
};

}  // namespace dw
