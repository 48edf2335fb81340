// Builders for the menus' UI: placed rects, labels, panels and labelled buttons, in one look.
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace dw {

class Button;
class GameObject;
class Image;
class World;

class MenuWidgets {
public:
    static constexpr Color kPanel{0.06f, 0.07f, 0.10f, 0.82f};
    static constexpr Color kButton{0.80f, 0.18f, 0.16f, 1.0f};  // main actions
    static constexpr Color kButtonDark{0.16f, 0.18f, 0.24f, 0.95f};
    static constexpr Color kGold{1.0f, 0.84f, 0.24f, 1.0f};

    // A screen canvas root drawn above canvases of lower order.
    static GameObject* Canvas(World& w, const char* name, int sortingOrder);
    static GameObject* Rect(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                            Vec2 size);
    static Text* Label(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                       Vec2 size, const std::string& text, float fontSize,
                       TextAlign align = TextAlign::MiddleCenter, Color color = {1, 1, 1, 1});
    // A coloured rect; `stretch` fills the parent instead.
    static Image* Panel(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                        Color color);
    static Image* Backdrop(World& w, const char* name, GameObject* parent, Color color);
    // A button with a centred label; the label is the first Text among its children.
    static Button* MakeButton(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot,
                              Vec2 pos, Vec2 size, const std::string& label, Color color = kButton,
                              float fontSize = 28);
    static Text* LabelOf(Button& b);
};

}  // namespace dw
