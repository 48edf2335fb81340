// The black pistol: the normal weapon (tag "RealWPN") a hero holds in its right hand, with its grip
// point for the left hand and its muzzle flash.
#pragma once

#include "platform/core/Template.h"

namespace dw {

class GameObject;
class World;

class HeroPistol {
public:
    static TemplateRef Template();
    // Builds the pistol and puts it in the hero's hand at its designer pose.
    static GameObject* Arm(World& w, GameObject& hero);
};

}  // namespace dw
