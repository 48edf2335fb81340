// Places each gun's label at the gun's screen point and keeps its words current.
#include "content/menu/PriceTags.h"

#include <string>

#include "menu/WPNCamControl.h"
#include "menu/WeaponShopId.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dw {

// Each frame every label is shown or hidden, given its words and colour, and moved under its gun's
// projected position. Nothing happens without a main camera or a canvas. Hidden labels skip the
// update, but catch up in the same frame in which they reappear.
void PriceTags::OnFrame() {
    const Camera* cam = Camera::Main();
    if (!cam || !canvas) return;
    const bool hidden = shop && shop->focus;
    // Used as a divisor below, so a factor that isn't positive is replaced by 1.
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    const float screenH = static_cast<float>(Application::ScreenHeight());
    for (Tag& t : tags) {
        if (!t.gun || !t.text) continue;
        GameObject& label = t.text->gameObject();
        if (label.ActiveSelf() == hidden) label.SetActive(!hidden);
        if (hidden) continue;
        const WeaponShopId& g = *t.gun;
        const char* word = g.selected ? "SELECTED" : g.bought ? "OWNED" : nullptr;
        // A price starts with a digit, so an empty text or a leading 'O' or 'S' means no price is
        // shown yet. The string is therefore not rebuilt every frame.
        if (word) {
            if (t.text->text != word) t.text->SetText(word);
        } else if (t.text->text.empty() || t.text->text[0] == 'O' || t.text->text[0] == 'S') {
            t.text->SetText(std::to_string(g.price) + " COINS");
        }
        t.text->color = word ? Color{0.6f, 1.0f, 0.6f, 1} : Color{1.0f, 0.84f, 0.24f, 1};
        const Vec3 p = cam->WorldToScreenPoint(g.transform().Position() - Vec3(0, below, 0));
        auto* rt = label.GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        // Screen y is flipped to count from the bottom: height 1080, y 300 and scale 1.5 give 520.
        rt->anchoredPosition = {p.x / scale, (screenH - p.y) / scale};
    }
}

}  // namespace dw
