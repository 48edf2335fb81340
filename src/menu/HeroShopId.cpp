// The hero figure's reactions in the shop.
#include "menu/HeroShopId.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace dw {

// Hides the sale bag of an owned hero and drives the figure's animator, doing nothing there when
// it has none.
void HeroShopId::OnFirstFrame() {
    anim = GetComponent<Animator>();
    if (bought) RemoveBag();
}

void HeroShopId::VictoryAnim() {
    if (anim) anim->SetInteger("VictoryNum", world().random().Range(1, 3));
    // The number is put back to kNoVictory after 0.1 s, so it does not stay set and call for
    // another victory.
    Invoke(&HeroShopId::Test, 0.1f);
}

void HeroShopId::Test() {
    if (anim) anim->SetInteger("VictoryNum", kNoVictory);
}

void HeroShopId::DizzyAnim() {
    if (anim) anim->SetTrigger("Dizzy");
}

void HeroShopId::RemoveBag() {
    if (Bag) Bag->SetActive(false);
}

}  // namespace dw
