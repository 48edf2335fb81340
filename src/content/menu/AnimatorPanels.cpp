// Panel visibility from animation parameters, evaluated every frame.
#include "content/menu/AnimatorPanels.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace dw {

void AnimatorPanels::OnFrame() {
    for (const Rule& r : rules) {
        GameObject* p = r.panel.Get();
        if (!p || !r.anim) continue;
        bool shown = true;
        for (const Rule& other : rules) {
            if (other.panel.Get() == p && other.anim)
                shown = shown && other.anim->GetBool(other.param) == other.shownWhen;
        }
        if (p->ActiveSelf() != shown) p->SetActive(shown);
    }
}

}  // namespace dw
