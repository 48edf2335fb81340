// Designer values of the rail yard's times of day and weather. The yard never snows. Its floodlight
// masts light it at night from high up; the evening sun sets low over the tracks in the west.
#include "content/scenes/Map6Weather.h"

#include "content/scenes/Map6Layout.h"
#include "content/scenes/MapWeather.h"

namespace dw {

void Map6Weather::Build(World& w) {
    // The masts' lamp banks stand about 5.2 units up; the light hangs a little below them so it
    // reaches the ground round each mast.
    MapWeatherDesc d;
    d.lampLights = Map6Layout::kMasts;
    d.lampHeight = 4.2f;
    d.eveningSunEuler = {24, 95, 0};  // low in the west, along the main line
    d.ambientEve = {0.62f, 0.50f, 0.48f};
    d.skyEve = {0.80f, 0.60f, 0.52f};
    d.ambientNight = {0.16f, 0.18f, 0.26f};
    d.skyNight = {0.06f, 0.07f, 0.10f};
    // The overcast day keeps its own pale sky.
    d.ambientDay = Map6Layout::kOvercastAmbient;
    d.skyDay = Map6Layout::kOvercastSky;
    MapWeather::Build(w, d);
}

}  // namespace dw
