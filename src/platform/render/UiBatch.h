// One frame's screen-space UI: textured, coloured quads in pixels (origin top-left, y down), drawn in
// order on top of every camera. The UI system refills it in PrepareDraw; the renderer draws it last.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <vector>

namespace dw {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, top-left corner
};

struct UiQuad {
    // Corners in pixels: top-left, top-right, bottom-right, bottom-left (rotated quads are fine).
    Vec2 position[4];
    // Texture coordinates of the same corners ((0,0) is the top-left of the image).
    Vec2 uv[4];
    Color color{1, 1, 1, 1};
    const Texture* texture = nullptr;  // null: plain white; must live until the frame is drawn
    bool clipped = false;              // draw only inside `clip`
    UiRect clip;
};

class UiBatch {
public:
    UiBatch() { quads_.reserve(4096); }
    void Clear() { quads_.clear(); }
    // An axis-aligned rectangle with a texture region (uvMin top-left, uvMax bottom-right).
    void AddRect(const UiRect& r, const Color& color, const Texture* texture = nullptr, Vec2 uvMin = {0, 0},
                 Vec2 uvMax = {1, 1}, const UiRect* clip = nullptr) {
        UiQuad q;
        q.position[0] = {r.x, r.y};
        q.position[1] = {r.x + r.width, r.y};
        q.position[2] = {r.x + r.width, r.y + r.height};
        q.position[3] = {r.x, r.y + r.height};
        q.uv[0] = uvMin;
        q.uv[1] = {uvMax.x, uvMin.y};
        q.uv[2] = uvMax;
        q.uv[3] = {uvMin.x, uvMax.y};
        q.color = color;
        q.texture = texture;
        if (clip) {
            q.clipped = true;
            q.clip = *clip;
        }
        quads_.push_back(q);
    }
    void AddQuad(const UiQuad& q) { quads_.push_back(q); }
    const std::vector<UiQuad>& Quads() const { return quads_; }
    bool Empty() const { return quads_.empty(); }

private:
    std::vector<UiQuad> quads_;
};

}  // namespace dw
