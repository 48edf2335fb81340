// Reads the last UI layout: shown texts, their neighbours, the cards and what a tap would hit.
#include "tools/bot/ScreenReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace dw {

namespace {
constexpr float kCardMinWidth = 150.0f, kCardMinHeight = 200.0f;  // pixels at 1280x720

// True when at least part of the rectangle is on screen and it is more than one pixel wide and
// high. A box from x -50 to 10 counts; one from -50 to 0 does not.
bool OnScreen(const UiRect& r) {
    const float w = static_cast<float>(Application::ScreenWidth());
    const float h = static_cast<float>(Application::ScreenHeight());
    return r.Width() > 1.0f && r.Height() > 1.0f && r.max.x > 0 && r.max.y > 0 && r.min.x < w && r.min.y < h;
}
}  // namespace

ScreenReader::ScreenReader(World& world) : world_(world) {
    all_.reserve(1024);
    buttons_.reserve(256);
    items_.reserve(1024);
    cards_.reserve(16);
}

// Refills items_, so item pointers from an earlier look, those inside cards included, are no
// longer valid.
void ScreenReader::Look() {
    items_.clear();
    cards_.clear();
    world_.FindObjectsOfType(all_);
    for (const Text* t : all_) {
        const UiLayout& l = t->Layout();
        // A text that has all but faded out counts as not shown, so the bot cannot act on it.
        if (!t->IsActiveAndEnabled() || !l.visible || t->text.empty() || t->color.a <= 0.05f) continue;
        if (!OnScreen(l.screen)) continue;
        items_.push_back({t, l.screen, t->fontSize * l.PixelsPerUnit()});
    }
}

// The whole text must match, case included. Where several do, the first one collected is returned.
const ScreenReader::Item* ScreenReader::Find(std::string_view s) const {
    for (const Item& i : items_)
        if (i.text->text == s) return &i;
    return nullptr;
}

const ScreenReader::Item* ScreenReader::FindPrefix(std::string_view prefix) const {
    for (const Item& i : items_)
        if (std::string_view(i.text->text).substr(0, prefix.size()) == prefix) return &i;
    return nullptr;
}

// A candidate's height must span the label's middle. Distance is taken between left edges, so a
// value whose box overlaps the label's still counts: with the label at 100, a text starting at 180
// wins over one at 400.
const ScreenReader::Item* ScreenReader::RightOf(const Item& label) const {
    const Item* best = nullptr;
    float bestGap = 1e9f;
    const float mid = label.rect.Center().y;
    for (const Item& i : items_) {
        if (&i == &label || i.rect.min.y > mid || i.rect.max.y < mid) continue;
        const float gap = i.rect.min.x - label.rect.min.x;
        if (gap > 0.0f && i.rect.Center().x > label.rect.Center().x && gap < bestGap) {
            bestGap = gap;
            best = &i;
        }
    }
    return best;
}

// The same idea turned downwards, but measured between centres, and more than one pixel apart.
const ScreenReader::Item* ScreenReader::Below(const Item& label) const {
    const Item* best = nullptr;
    float bestGap = 1e9f;
    const float mid = label.rect.Center().x;
    for (const Item& i : items_) {
        if (&i == &label || i.rect.min.x > mid || i.rect.max.x < mid) continue;
        const float gap = i.rect.Center().y - label.rect.Center().y;
        if (gap > 1.0f && gap < bestGap) {
            bestGap = gap;
            best = &i;
        }
    }
    return best;
}

// The largest text in reach wins, not the nearest, since a name is set bigger than the lines
// around it. For a button whose top is at 600 and a reach of 120, texts ending between 480 and 601
// qualify.
const ScreenReader::Item* ScreenReader::HeadingAbove(const Item& item, float reach) const {
    const Item* best = nullptr;
    for (const Item& i : items_) {
        const float up = item.rect.min.y - i.rect.max.y;
        if (&i == &item || up < -1.0f || up > reach) continue;
        if (!Overlaps(i.rect.min.x, i.rect.max.x, item.rect.min.x, item.rect.max.x)) continue;
        if (!best || i.size > best->size) best = &i;
    }
    return best;
}

// Reads the first run of digits and stops there: "Buy 300" gives 300, and a text without digits
// gives -1.
int ScreenReader::NumberIn(std::string_view s) {
    size_t at = 0;
    while (at < s.size() && !std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
    if (at == s.size()) return -1;
    long long v = 0;
    for (; at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])); ++at) {
        v = v * 10 + (s[at] - '0');
        // Checked at each digit, so neither the sum nor the final cast can overflow.
        if (v > 2000000000) return -1;  // no count on screen is that large; a misread
    }
    return static_cast<int>(v);
}

// Rebuilt on each call from the buttons as they are now and the texts of the last look.
const std::vector<ScreenReader::Card>& ScreenReader::Cards() {
    cards_.clear();
    world_.FindObjectsOfType(buttons_);
    for (const Button* b : buttons_) {
        const UiLayout& l = b->Layout();
        if (!b->interactable || !l.visible || !OnScreen(l.screen)) continue;
        if (l.screen.Width() < kCardMinWidth || l.screen.Height() < kCardMinHeight) continue;
        Card c{l.screen, {}};
        for (const Item& i : items_)
            if (l.screen.Contains(i.rect.Center())) c.texts.push_back(&i);
        // Drops large buttons that are not cards. It also means a caller can take the first text
        // without checking.
        if (c.texts.size() < 2) continue;
        std::sort(c.texts.begin(), c.texts.end(),
                  [](const Item* a, const Item* b) { return a->rect.min.y < b->rect.min.y; });
        cards_.push_back(std::move(c));
    }
    // Left to right, so that counting through the maps follows a steady order.
    std::sort(cards_.begin(), cards_.end(),
              [](const Card& a, const Card& b) { return a.rect.min.x < b.rect.min.x; });
    return cards_;
}

// The topmost hit must itself be a working button. Anything else there, or no UI system, gives
// false.
bool ScreenReader::Tappable(Vec2 pixel) const {
    const UiSystem* ui = world_.GetSystem<UiSystem>();
    const UiElement* e = ui ? ui->HitTest(pixel) : nullptr;
    const Button* b = dynamic_cast<const Button*>(e);
    return b && b->interactable;
}

}  // namespace dw
