// The HUD canvas's reference height shrinks as the scale grows, so every control grows about its anchor.
#include "content/hud/HudScaler.h"

#include <algorithm>

#include "menu/SettingsOptions.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace dw {

float HudScaler::EffectiveScale(int percent, int screenWidth, int screenHeight) {
    const int p = std::clamp(percent, SettingsOptions::kHudScaleMin, SettingsOptions::kHudScaleMax);
    const float s = static_cast<float>(p) / 100.0f;
    if (screenWidth <= 0 || screenHeight <= 0) return std::min(s, 1.0f);
    // At scale s the canvas is 720 / s units high and aspect * 720 / s wide; it must stay >= 720 wide.
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return std::min(s, std::max(aspect, std::min(s, 1.0f)));
}

void HudScaler::OnFirstFrame() {
    Apply();
}

void HudScaler::OnFrame() {
    Apply();  // the window may have changed size
}

void HudScaler::Apply() {
    Canvas* c = GetComponent<Canvas>();
    if (!c) return;
    const float s = EffectiveScale(percent, Application::ScreenWidth(), Application::ScreenHeight());
    c->referenceResolution = {Canvas::kReferenceWidth / s, Canvas::kReferenceHeight / s};
}

}  // namespace dw
