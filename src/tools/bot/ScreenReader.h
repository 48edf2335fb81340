// What a player sees of the UI: the texts drawn on screen with their rects, and whether a point would
// land on a button that takes it. The bots read the screen through this and act only through input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

namespace dw {

class Button;
class Text;
class World;

class ScreenReader {
public:
    struct Item {
        const Text* text;
        UiRect rect;  // pixels, origin top-left
        float size;   // drawn glyph size in pixels
    };
    struct Card {
        UiRect rect;
        std::vector<const Item*> texts;  // the texts inside it, top to bottom
    };

    explicit ScreenReader(World& world);

    // Re-reads the screen (the last UI layout).
    void Look();

    // The first shown text equal to `s`, or nullptr.
    const Item* Find(std::string_view s) const;
    bool Shows(std::string_view s) const { return Find(s) != nullptr; }
    // The first shown text that starts with `prefix`.
    const Item* FindPrefix(std::string_view prefix) const;
    // The nearest text on the same row to the right of `label` (a value next to its caption).
    const Item* RightOf(const Item& label) const;
    // The nearest text in the same column below `label` (a value under its caption).
    const Item* Below(const Item& label) const;
    // The largest text above `item` within `reach` pixels and overlapping its column (a heading).
    const Item* HeadingAbove(const Item& item, float reach) const;
    // The whole number a text shows ("1200", "Buy 300 Coins", "1500 COINS"), or -1 when it shows none.
    static int NumberIn(std::string_view s);

    // Shown, interactable buttons big enough to hold several texts (map cards), left to right.
    const std::vector<Card>& Cards();
    // Whether a tap at `pixel` lands on an interactable button (nothing covers it).
    bool Tappable(Vec2 pixel) const;

private:
    static bool Overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

    World& world_;
    std::vector<Text*> all_;
    std::vector<Button*> buttons_;
    std::vector<Item> items_;
    std::vector<Card> cards_;
};

}  // namespace dw
