// The first map's atmosphere: evening and night lights, ambient colours, rain, lightning and sounds.
#pragma once

namespace dw {

class World;

class Map1Weather {
public:
    // Builds the weather objects and hands them to the match driver when the scene wakes; the day
    // is the scene's sun.
    static void Build(World& world);
};

}  // namespace dw
