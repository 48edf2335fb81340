// Shows and hides UI panels by the bool parameters of animation controllers: a panel that appears
// grows in over a short time, one that goes is hidden at once.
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
    static constexpr float kIntroTime = 0.18f;       // real seconds a panel takes to grow in
    static constexpr float kIntroFromScale = 0.85f;  // its scale when it appears

    std::vector<Rule> rules;

    // The panel's scale `t` real seconds after it appeared: eases out from kIntroFromScale to 1.
    static float IntroScale(float t);

    // Shown only when every rule naming it holds (a panel may be named by several rules).
    void OnFrame() override;

private:
    struct Intro {
        Ref<GameObject> panel;
        float t = kIntroTime;  // seconds since it appeared; kIntroTime and beyond: at rest
    };
    Intro& IntroOf(GameObject* panel);
    std::vector<Intro> intros_;  // one per panel, made on the first frame that sees it
};

}  // namespace dw
