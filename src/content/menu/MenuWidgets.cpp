// The menus' UI builders.
#include "content/menu/MenuWidgets.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace dw {

// The builders share one pattern: create an object, give it a RectTransform, then add and set up
// what it shows. Placed widgets go through Rect, while Backdrop stretches over its parent and so
// takes no position or size. Widget builders return the component rather than the object, and
// callers reach the object through it.
GameObject* MenuWidgets::Canvas(World& w, const char* name, int sortingOrder) {
    GameObject* o = w.CreateObject(name);
    o->AddComponent<RectTransform>();
    // The `dw::` is needed: inside this class plain `Canvas` names the builder method, not the
    // component.
    o->AddComponent<dw::Canvas>()->sortingOrder = sortingOrder;
    return o;
}

GameObject* MenuWidgets::Rect(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot,
                              Vec2 pos, Vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, pivot, pos, size);
    return o;
}

Text* MenuWidgets::Label(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                         Vec2 size, const std::string& text, float fontSize, TextAlign align, Color color) {
    Text* t = Rect(w, name, parent, anchor, pivot, pos, size)->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    return t;
}

Image* MenuWidgets::Panel(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                          Color color) {
    // The pivot is fixed at the centre, so `pos` places the middle of the panel whatever its
    // anchor.
    Image* i = Rect(w, name, parent, anchor, {0.5f, 0.5f}, pos, size)->AddComponent<Image>();
    i->color = color;
    return i;
}

Image* MenuWidgets::Backdrop(World& w, const char* name, GameObject* parent, Color color) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    Image* i = o->AddComponent<Image>();
    i->color = color;
    return i;
}

Button* MenuWidgets::MakeButton(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot,
                                Vec2 pos, Vec2 size, const std::string& label, Color color, float fontSize) {
    GameObject* o = Rect(w, name, parent, anchor, pivot, pos, size);
    o->AddComponent<Image>()->color = color;
    Button* b = o->AddComponent<Button>();
    // The label is as large as the button and centred in it, so its text alignment works against
    // the whole button.
    Label(w, "Label", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, label, fontSize);
    return b;
}

// Inactive children are searched too, so the label is found even while it is hidden.
Text* MenuWidgets::LabelOf(Button& b) {
    return b.gameObject().GetComponentInChildren<Text>(true);
}

}  // namespace dw
