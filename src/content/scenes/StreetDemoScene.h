// Preview scene: a street block with buildings, a road, lamps, props and walking segmented figures
// under the sun with shadows. Used to judge the renderer's look and to benchmark it.
#pragma once

namespace dw {

class World;

class StreetDemoScene {
public:
    static constexpr int kDefaultFigures = 18;
    static void Build(World& world) { Build(world, kDefaultFigures); }
    static void Build(World& world, int figures);
};

}  // namespace dw
