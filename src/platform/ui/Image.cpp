// Image geometry: whole, linear fills, and radial fills as columns clipped to the swept sector.
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/render/UiBatch.h"

namespace dw {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}

int Image::CoveredRects(UiRect* out, int capacity) const {
    const UiRect r = layout_.rect;
    const float w = r.Width(), h = r.Height();
    if (capacity <= 0 || w <= 0.0f || h <= 0.0f) return 0;
    const float amount = std::isfinite(fillAmount) ? Clamp01(fillAmount) : 0.0f;
    switch (fillMethod) {
        case ImageFill::None:
            out[0] = r;
            return 1;
        case ImageFill::Horizontal: {
            if (amount <= 0.0f) return 0;
            UiRect part = r;
            if (fillOrigin == 1)
                part.min.x = r.max.x - w * amount;
            else
                part.max.x = r.min.x + w * amount;
            out[0] = part;
            return 1;
        }
        case ImageFill::Vertical: {
            if (amount <= 0.0f) return 0;
            UiRect part = r;
            if (fillOrigin == 1)
                part.min.y = r.max.y - h * amount;
            else
                part.max.y = r.min.y + h * amount;
            out[0] = part;
            return 1;
        }
        case ImageFill::Radial360:
            break;
    }
    if (amount <= 0.0f) return 0;
    if (amount >= 1.0f) {
        out[0] = r;
        return 1;
    }
    // The sweep runs from straight up, in the rect's own normalised frame (so half the amount is
    // half the area whatever the aspect). Each column is cut where the sector's edge crosses its
    // centre line, so the result is exact for column-aligned edges and a fine staircase elsewhere.
    const float pixelWidth = w * layout_.PixelsPerUnit();
    int columns = static_cast<int>(pixelWidth / 2.0f);
    columns = std::max(8, std::min(columns, std::min(kMaxRadialColumns, capacity)));
    columns &= ~1;  // an even count puts a column edge on the centre line
    const float theta = amount * kTwoPi;
    const float cotTheta = std::cos(theta) / std::sin(theta);
    const Vec2 c = r.Center();
    int n = 0;
    for (int i = 0; i < columns && n < capacity; ++i) {
        const float x0 = r.min.x + w * static_cast<float>(i) / static_cast<float>(columns);
        const float x1 = r.min.x + w * static_cast<float>(i + 1) / static_cast<float>(columns);
        float u = ((x0 + x1) * 0.5f - c.x) / (w * 0.5f);  // -1..1
        if (!fillClockwise) u = -u;
        float v0, v1;    // covered -1..1 range on this column
        if (u > 0.0f) {  // right half: swept first
            if (theta >= kTwoPi * 0.5f) {
                v0 = -1.0f;
                v1 = 1.0f;
            } else {
                v0 = std::max(-1.0f, u * cotTheta);
                v1 = 1.0f;
            }
        } else {  // left half: swept after the bottom
            if (theta <= kTwoPi * 0.5f) continue;
            v0 = -1.0f;
            v1 = std::min(1.0f, u * cotTheta);
        }
        if (v1 <= v0) continue;
        out[n++] = {{x0, c.y + v0 * h * 0.5f}, {x1, c.y + v1 * h * 0.5f}};
    }
    return n;
}

void Image::Emit(UiDrawContext& ctx) {
    if (!layout_.visible) return;
    const Color col = DrawColor();
    if (col.a <= 0.0f) return;
    UiRect parts[kMaxRadialColumns];
    const int n = CoveredRects(parts, kMaxRadialColumns);
    const UiRect r = layout_.rect;
    const float w = r.Width(), h = r.Height();
    const auto emit = [&](const UiRect& p) {
        UiQuad q;
        const UiRect px = layout_.toScreen.Map(p);
        q.min = px.min;
        q.max = px.max;
        q.color = col;
        q.texture = sprite.texture.get();
        if (q.texture) {
            // Element y grows upward, texture v downward from the top-left.
            const Vec2 span = sprite.uvMax - sprite.uvMin;
            q.uvMin = {sprite.uvMin.x + span.x * (p.min.x - r.min.x) / w,
                       sprite.uvMin.y + span.y * (r.max.y - p.max.y) / h};
            q.uvMax = {sprite.uvMin.x + span.x * (p.max.x - r.min.x) / w,
                       sprite.uvMin.y + span.y * (r.max.y - p.min.y) / h};
        }
        ctx.batch.Add(q);
    };
    const UiRect hole = ClearRect();
    for (int i = 0; i < n; ++i) {
        const UiRect& p = parts[i];
        // Around the texture's clear middle: the bands below and above it, then left and right of it.
        const UiRect c{{std::max(p.min.x, hole.min.x), std::max(p.min.y, hole.min.y)},
                       {std::min(p.max.x, hole.max.x), std::min(p.max.y, hole.max.y)}};
        if (c.min.x >= c.max.x || c.min.y >= c.max.y) {
            emit(p);
            continue;
        }
        const UiRect bands[4] = {{p.min, {p.max.x, c.min.y}},
                                 {{p.min.x, c.max.y}, p.max},
                                 {{p.min.x, c.min.y}, {c.min.x, c.max.y}},
                                 {{c.max.x, c.min.y}, {p.max.x, c.max.y}}};
        for (const UiRect& b : bands)
            if (b.min.x < b.max.x && b.min.y < b.max.y) emit(b);
    }
}

UiRect Image::ClearRect() const {
    const Texture* t = sprite.texture.get();
    const UiRect r = layout_.rect;
    const Vec2 span = sprite.uvMax - sprite.uvMin;
    if (!t || t->clearUMin >= t->clearUMax || t->clearVMin >= t->clearVMax || span.x <= 0.0f ||
        span.y <= 0.0f)
        return {{0, 0}, {0, 0}};
    // Texture v runs down from the top, element y up from the bottom.
    const auto x = [&](float u) { return r.min.x + (u - sprite.uvMin.x) / span.x * r.Width(); };
    const auto y = [&](float v) { return r.max.y - (v - sprite.uvMin.y) / span.y * r.Height(); };
    return {{x(t->clearUMin), y(t->clearVMax)}, {x(t->clearUMax), y(t->clearVMin)}};
}

}  // namespace dw
