/*
 * Computes the world box of a sprite from its size, pivot and transform.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"

namespace dw {

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& t = transform();
    const Vec2 size = sprite.WorldSize();
    const Vec3 s = t.LossyScale();
    if (billboard) {
        // Any orientation: a sphere-sized box around the pivot.
        const float r = glm::length(Vec2(size.x * s.x, size.y * s.y));
        // The half-extent is the full diagonal, enough for any pivot within 0..1.
        return {t.Position(), Vec3(r)};
    }
    // Pivot (0.5, 0) on a 2-unit-high sprite puts the centre 1 unit above the pivot.
    const Vec2 off = (Vec2(0.5f) - sprite.pivot) * size;
    const Bounds local{{off.x, off.y, 0.0f}, {size.x * 0.5f, size.y * 0.5f, 0.01f}};
    return local.Transformed(t.LocalToWorld());
}

}  // namespace dw
