// Build index 10: a HUD-like screen of texts, sliders, buttons and both sticks over a plain backdrop.
#pragma once

namespace dw {

class World;

class UiPreviewScene {
public:
    static constexpr int kBuildIndex = 10;
    static void Build(World& world);
};

}  // namespace dw
