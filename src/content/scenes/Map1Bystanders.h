// The first map's townspeople and small life: two bystanders by the benches, a fly over a bin, and
// the animation volume round the hero.
#pragma once

namespace dw {

class World;

class Map1Bystanders {
public:
    static void Build(World& world);
};

}  // namespace dw
