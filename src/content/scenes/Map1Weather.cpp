// Designer values of map 1's times of day and weather. Map 1 never snows. It sets no notice for a
// far-flung body (`techDiff`): its corners lie more than 18 units from the driver at the centre, so
// an ordinary death there would show it.
#include "content/scenes/Map1Weather.h"

#include "content/scenes/MapWeather.h"

namespace dw {

namespace {

// Street lamps lit at night: positions on the ground plane by the kerbs of the two main roads.
constexpr float kKerb = 3.55f;
constexpr Vec2 kLampLights[] = {
    {kKerb, 7.5f}, {-kKerb, 9.5f}, {kKerb, -9.5f}, {-kKerb, -7.5f},
    {9.5f, kKerb}, {-7.5f, kKerb}, {7.5f, -kKerb}, {-9.5f, -kKerb},
};

}  // namespace

void Map1Weather::Build(World& w) {
    MapWeatherDesc d;
    d.lampLights = kLampLights;
    MapWeather::Build(w, d);
}

}  // namespace dw
