// Scene 16, a preview: the first map with every kind of pickup laid out before the hero, who stands
// on the three timed power-ups, so their bars stack on the HUD a second after the start.
#pragma once

namespace dw {

class World;

class PickupPreviewScene {
public:
    static constexpr int kBuildIndex = 18;
    static void Build(World& world);
};

}  // namespace dw
