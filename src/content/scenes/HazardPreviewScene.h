// Hazards preview (build index 20): a railway with a train passing, meteors falling, the tennis-ball
// launcher, the blender (click its red button to run it) and a blast light flashing, on a plain lot.
#pragma once

namespace dw {

class World;

class HazardPreviewScene {
public:
    static constexpr int kBuildIndex = 20;
    static void Build(World& w);
};

}  // namespace dw
