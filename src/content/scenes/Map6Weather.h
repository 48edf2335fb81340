// The rail yard's times of day and weather: its overcast day sky, a low evening sun, the floodlights
// lit at night, rain with lightning.
#pragma once

namespace dw {

class World;

class Map6Weather {
public:
    // Builds the weather objects and hands them to the match driver when the scene wakes; the day
    // is the scene's sun.
    static void Build(World& world);
};

}  // namespace dw
