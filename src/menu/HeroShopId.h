// One hero on the turntable: name, price, ownership, selection, the bag it holds while for sale.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Animator;
class GameObject;

class HeroShopId : public Behaviour {
public:
    std::string name;
    bool bought = false;
    bool selected = false;      // the hero to play; at most one hero has it
    int price = 0;              // coins
    Animator* anim = nullptr;   // the figure's own
    GameObject* Bag = nullptr;  // a child of the figure

    static constexpr int kNoVictory = 100;  // "VictoryNum" value that plays no victory animation

    void OnFirstFrame() override;
    void VictoryAnim();
    void Test();
    void DizzyAnim();
    void RemoveBag();
};

}  // namespace dw
