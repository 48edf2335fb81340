// The sky colour follows the ambient light: checked each frame, applied only when it changed.
#include "content/world/SkyTint.h"

#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace dw {

namespace {

float Gap(const Color& a, const Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
    return r * r + g * g + bl * bl;
}

}  // namespace

void SkyTint::OnFrame() {
    const Color now = RenderSettings::ambientLight;
    if (rows.empty() || Gap(now, applied_) == 0.0f) return;
    applied_ = now;
    const Row* best = &rows.front();
    for (const Row& r : rows)
        if (Gap(now, r.ambient) < Gap(now, best->ambient)) best = &r;
    RenderSettings::fogColor = best->fog;
    // A change of the time of day happens once a match: a look-up here is no per-frame cost.
    std::vector<Camera*> cams;
    world().FindObjectsOfType<Camera>(cams, true);
    for (Camera* c : cams) c->clearColor = best->fog;
}

}  // namespace dw
