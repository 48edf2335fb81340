// Builds a hero's signature prop onto its head or chest bone.
#pragma once

#include "content/heroes/HeroKind.h"

namespace dw {

class GameObject;
class World;

class HeroProps {
public:
    // Sizes follow the head box of the humanoid rig (about 0.24 x 0.26 x 0.25 at scale 1), times `s`.
    static void Add(World& w, GameObject* head, GameObject* chest, const HeroKind& k);
};

}  // namespace dw
