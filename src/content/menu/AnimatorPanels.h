// Shows and hides UI panels by the bool parameters of animation controllers: the menus' panel
// animations reduced to their end states.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Animator;
class GameObject;

class AnimatorPanels : public Behaviour {
public:
    struct Rule {
        Ref<Animator> anim;
        std::string param;  // a bool parameter
        bool shownWhen = true;
        Ref<GameObject> panel;
    };
    std::vector<Rule> rules;
    // Shown only when every rule naming it holds (a panel may be named by several rules).
    void OnFrame() override;
};

}  // namespace dw
