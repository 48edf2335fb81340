// Screen labels under the guns of the weapon shop's overview: the price of a gun for sale, "OWNED"
// or "SELECTED"; hidden while a gun is in focus.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Canvas;
class RectTransform;
class Text;
class WPNCamControl;
class WeaponShopId;

class PriceTags : public Behaviour {
public:
    struct Tag {
        Ref<WeaponShopId> gun;
        Ref<Text> text;
    };
    std::vector<Tag> tags;
    Ref<WPNCamControl> shop;
    Ref<Canvas> canvas;   // the screen canvas the labels are children of
    float below = 0.32f;  // world units under the gun

    void OnFrame() override;
};

}  // namespace dw
