// Designer values of map 1's times of day and weather. The day is the scene's own sun and sky; the
// evening swaps the sun for a low orange one; the night has a cold moon, lit street lamps and a dark
// sky; rain falls around the hero with lightning overhead. Map 1 never snows. It sets no notice for
// a far-flung body (`techDiff`): its corners lie more than 18 units from the driver at the centre,
// so an ordinary death there would show it.
#include "content/scenes/Map1Weather.h"

#include <iterator>

#include "content/Palette.h"
#include "content/audio/MapSounds.h"
#include "content/audio/SoundSet.h"
#include "content/world/SkyTint.h"
#include "content/world/WeatherEffects.h"
#include "content/world/WeatherRig.h"
#include "match/GameLogic.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace dw {

namespace {

constexpr float kGroundY = GameLogic::kDropHeight;
constexpr bool kSnowy = false;
// Rain and snow start just below the main camera (about 2.9 units up), so no drop streaks across
// its lens; from the camera's angle they still fill the street to the far buildings.
constexpr float kWeatherHeight = 2.6f;

constexpr Color kAmbientEve{0.60f, 0.47f, 0.50f};
constexpr Color kAmbientNight{0.15f, 0.18f, 0.30f};

// Ambient colour of each time of day and the sky and fog that go with it; both day ambients the map
// has used are listed so either finds its sky.
const SkyTint::Row kSkies[] = {
    {Palette::kSkyAmbient, Palette::kSky},
    {{0.60f, 0.64f, 0.74f}, Palette::kSky},
    {kAmbientEve, {0.86f, 0.58f, 0.50f}},
    {kAmbientNight, {0.04f, 0.06f, 0.12f}},
};

// Street lamps lit at night: positions on the ground plane by the kerbs of the two main roads.
constexpr float kKerb = 3.55f;
constexpr Vec2 kLampLights[] = {
    {kKerb, 7.5f}, {-kKerb, 9.5f}, {kKerb, -9.5f}, {-kKerb, -7.5f},
    {9.5f, kKerb}, {-7.5f, kKerb}, {7.5f, -kKerb}, {-9.5f, -kKerb},
};
constexpr float kLampHeight = 1.9f;  // world units above the ground

Light* DirectionalLight(World& w, const char* name, GameObject* parent, const Vec3& euler, const Color& c,
                        float intensity) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform().SetEulerAngles(euler);
    auto* l = o->AddComponent<Light>();
    l->type = LightType::Directional;
    l->color = c;
    l->intensity = intensity;
    l->shadows = LightShadows::None;
    return l;
}

GameObject* NightEffects(World& w) {
    GameObject* night = w.CreateObject("NightFx");
    // A cold moon high behind the camera keeps every figure's outline readable.
    DirectionalLight(w, "Moon", night, {52, 155, 0}, {0.55f, 0.64f, 1.0f}, 0.5f);
    for (const Vec2& p : kLampLights) {
        GameObject* o = w.CreateObject("LampLight", night);
        o->transform().SetPosition({p.x, kGroundY + kLampHeight, p.y});
        auto* l = o->AddComponent<Light>();
        l->type = LightType::Point;
        l->color = Palette::kLamp;
        l->intensity = 1.6f;
        l->range = 6.5f;
    }
    night->SetActive(false);
    return night;
}

AudioSource* Loop(World& w, const char* name, const ClipRef& clip, float volume, bool enabled) {
    auto* s = w.CreateObject(name)->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->playOnActivate = true;
    s->volume = volume;
    s->SetEnabled(enabled);
    return s;
}

}  // namespace

void Map1Weather::Build(World& w) {
    GameObject* o = w.CreateObject("Weather");
    auto* rig = o->AddComponent<WeatherRig>();
    // The evening sun stands low in the south-west, behind the camera's left shoulder.
    Light* eve = DirectionalLight(w, "EveningSun", nullptr, {30, 60, 0}, {1.0f, 0.64f, 0.38f}, 1.05f);
    eve->SetEnabled(false);
    rig->evening = eve;
    rig->ambientEve = kAmbientEve;
    rig->ambientNight = kAmbientNight;
    rig->nightFx = NightEffects(w);
    rig->rainPs = WeatherEffects::Rain(w, kGroundY, kWeatherHeight);
    if (kSnowy) rig->snowPs = WeatherEffects::Snow(w, kGroundY, kWeatherHeight);
    rig->thunder = WeatherEffects::Lightning(w, kGroundY)->GetComponent<Light>();
    rig->thunderClap = MapSounds::Game().Get("Thunder");
    // Music unless the player turned it off; then the wind over the town.
    rig->musicPlayer = Loop(w, "Music", SoundSet::Game().Get("MusicLoop"), 0.45f, true);
    rig->AmbAudio = Loop(w, "Ambience", SoundSet::Game().Get("AmbientLoop"), 0.6f, false);
    auto* tint = o->AddComponent<SkyTint>();
    tint->rows.assign(std::begin(kSkies), std::end(kSkies));
}

}  // namespace dw
