// Weather objects any map can place: rain and snow that fall around the hero, and the lightning light.
#pragma once

namespace dw {

class GameObject;
class World;

class WeatherEffects {
public:
    // Inactive rain over a square of sky `height` units above the ground height `groundY`; it carries
    // its own rain sound, heard while it is active.
    static GameObject* Rain(World& w, float groundY, float height);
    // Inactive snow over a square of sky, drifting slowly.
    static GameObject* Snow(World& w, float groundY, float height);
    // The lightning flash: an inactive object holding a disabled point light high over `groundY`,
    // bright and wide enough to light the whole play area for a moment.
    static GameObject* Lightning(World& w, float groundY);
};

}  // namespace dw
