// The 24 heroes: their looks in the roster's order, the hero ids of the hero shop, and the templates
// that build an armed-ready hero (tag "Player").
#pragma once

#include <string_view>

#include "content/heroes/HeroKind.h"
#include "platform/core/Template.h"

namespace dw {

class GameObject;
class World;

class HeroKinds {
public:
    static constexpr int kCount = 24;
    static constexpr float kScale = 0.42f;  // the zombies' scale: about 0.75 units tall

    // In the roster's order (emoBoy first, elf last).
    static const HeroKind& At(int index);
    static const HeroKind* Find(std::string_view name);
    static TemplateRef TemplateFor(std::string_view name);
    // The hero shop's id (0 Handsome, 1 Gamer, ... 23 elf); any other id gives Handsome.
    static std::string_view NameForId(int id);
    static TemplateRef TemplateForId(int id) { return TemplateFor(NameForId(id)); }
    // The hero's figure alone (segments and prop, no physics, controls or sounds), `grow` times its
    // match size, for display: the menu's turntable. Any other id gives Handsome.
    static GameObject* BuildLook(World& w, int id, float grow);
};

}  // namespace dw
