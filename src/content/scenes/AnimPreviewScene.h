// Preview of the segmented figures and their animations: walkers, a shooter, a dancer, zombies.
#pragma once

namespace dw {

class World;

class AnimPreviewScene {
public:
    static void Build(World& world);
};

}  // namespace dw
