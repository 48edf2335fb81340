// Panel visibility from animation parameters, evaluated every frame, and each panel's grow-in.
#include "content/menu/AnimatorPanels.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace dw {

// Rules that name the same panel are combined into one visibility each frame, and the panel is
// switched only when its active flag differs. Becoming shown restarts that panel's clock at 0;
// later frames advance it until the scale reaches 1. The clock runs on unscaled time, so a panel
// still grows in while the game's time scale is 0.
float AnimatorPanels::IntroScale(float t) {
    const float u = Clamp01(t / kIntroTime);
    // Fast at first, slow at the end: at t = 0.09, u is 0.5, ease is 0.875 and the scale is about
    // 0.981.
    const float ease = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);  // cubic ease-out
    return kIntroFromScale + (1.0f - kIntroFromScale) * ease;
}

AnimatorPanels::Intro& AnimatorPanels::IntroOf(GameObject* panel) {
    for (Intro& i : intros_)
        if (i.panel.Get() == panel) return i;
    // A new entry starts at rest, so a panel already visible when first seen doesn't grow in.
    intros_.push_back({panel, kIntroTime});
    return intros_.back();
}

void AnimatorPanels::OnFrame() {
    const float dt = Time::UnscaledDeltaTime();
    for (size_t i = 0; i < rules.size(); ++i) {
        GameObject* p = rules[i].panel.Get();
        if (!p || !rules[i].anim) continue;
        bool seen = false;  // an earlier rule already decided this panel this frame
        // A rule without its animator neither claims the panel nor takes part in the decision.
        for (size_t j = 0; j < i && !seen; ++j) seen = rules[j].panel.Get() == p && rules[j].anim;
        if (seen) continue;
        bool shown = true;
        for (const Rule& other : rules) {
            if (other.panel.Get() == p && other.anim)
                shown = shown && other.anim->GetBool(other.param) == other.shownWhen;
        }
        Intro& intro = IntroOf(p);
        if (p->ActiveSelf() != shown) {
            p->SetActive(shown);
            intro.t = shown ? 0.0f : kIntroTime;
            if (!shown) p->transform().SetLocalScale(Vec3(1));
        } else if (shown && intro.t < kIntroTime) {
            intro.t = std::min(intro.t + dt, kIntroTime);
        } else {
            continue;  // at rest
        }
        if (shown) {
            const float s = IntroScale(intro.t);
            p->transform().SetLocalScale({s, s, 1});
        }
    }
}

}  // namespace dw
