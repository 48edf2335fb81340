// Canvas scaling and its registration with the world's UI system while active.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace dw {

float Canvas::ComputeScale(int screenWidth, int screenHeight) const {
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    const float rw = referenceResolution.x > 0.0f ? referenceResolution.x : kReferenceWidth;
    const float rh = referenceResolution.y > 0.0f ? referenceResolution.y : kReferenceHeight;
    float s = 1.0f;
    switch (scaleMode) {
        case CanvasScaleMode::ConstantPixelSize:
            s = scaleFactor;
            break;
        case CanvasScaleMode::MatchHeight:
            s = h / rh;
            break;
        case CanvasScaleMode::MatchWidthOrHeight: {
            const float m = Clamp01(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 1.0f);
            // Blending logarithms lets opposite ratios cancel: a width ratio of 2 and a height
            // ratio of 0.5 at m = 0.5 give 1, where a plain average would give 1.25.
            s = std::exp2(std::log2(w / rw) * (1.0f - m) + std::log2(h / rh) * m);
            break;
        }
        case CanvasScaleMode::Shrink:
            s = std::min(w / rw, h / rh);
            break;
    }
    // A zero, negative, tiny or non-finite scale falls back to 1, whichever mode produced it.
    return std::isfinite(s) && s > 1e-4f ? s : 1.0f;
}

void Canvas::OnActivate() {
    // Still registered, so a repeated activation must not register twice.
    if (system_) return;
    if (UiSystem* ui = world().GetSystem<UiSystem>()) ui->Register(this);
}

void Canvas::OnDeactivate() {
    if (system_) system_->Unregister(this);
}

Canvas::~Canvas() {
    // A canvas destroyed without being deactivated would otherwise leave the system holding a
    // dangling pointer.
    if (system_) system_->Unregister(this);
}

}  // namespace dw
