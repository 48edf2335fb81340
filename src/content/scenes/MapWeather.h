// A map's times of day and weather: the evening sun, the night's moon and lamp lights, rain with
// lightning, snow on snowy maps, the music and ambience loops and the sky tints that go with them.
// The day is the scene's own sun and sky.
#pragma once

#include <span>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace dw {

class World;

struct MapWeatherDesc {
    std::span<const Vec2> lampLights;  // lamp positions lit at night, on the ground plane
    float lampHeight = 1.9f;           // above the ground
    bool snowy = false;
    // Rain and snow start just below the main camera (about 2.9 units up), so no drop streaks
    // across its lens; from the camera's angle they still fill the street to the far buildings.
    float weatherHeight = 2.6f;
    Vec3 eveningSunEuler{30, 60, 0};  // the evening sun low in the south-west by default
    // The scene's day ambient and the sky that goes with it (the city block's clear day by default).
    Color ambientDay{0.60f, 0.64f, 0.74f};
    Color skyDay{0.53f, 0.74f, 0.93f};
    Color ambientEve{0.60f, 0.47f, 0.50f};
    Color ambientNight{0.15f, 0.18f, 0.30f};
    Color skyEve{0.86f, 0.58f, 0.50f};
    Color skyNight{0.04f, 0.06f, 0.12f};
};

class MapWeather {
public:
    // Builds the weather objects and hands them to the match driver when the scene wakes.
    static void Build(World& world, const MapWeatherDesc& desc);
};

}  // namespace dw
