#include "content/scenes/MapWeather.h"

#include "content/Palette.h"
#include "content/audio/MapSounds.h"
#include "content/audio/SoundSet.h"
#include "content/world/SkyTint.h"
#include "content/world/WeatherEffects.h"
#include "content/world/WeatherRig.h"
#include "match/GameLogic.h"
#include "menu/MusicVolume.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace dw {

namespace {

constexpr float kGroundY = GameLogic::kDropHeight;
constexpr float kMusicVolume = 0.45f;  // at the player's 100 % music volume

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

GameObject* NightEffects(World& w, const MapWeatherDesc& d) {
    GameObject* night = w.CreateObject("NightFx");
    // A cold moon high behind the camera keeps every figure's outline readable.
    DirectionalLight(w, "Moon", night, {52, 155, 0}, {0.55f, 0.64f, 1.0f}, 0.5f);
    for (const Vec2& p : d.lampLights) {
        GameObject* o = w.CreateObject("LampLight", night);
        o->transform().SetPosition({p.x, kGroundY + d.lampHeight, p.y});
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

void MapWeather::Build(World& w, const MapWeatherDesc& d) {
    GameObject* o = w.CreateObject("Weather");
    auto* rig = o->AddComponent<WeatherRig>();
    Light* eve = DirectionalLight(w, "EveningSun", nullptr, d.eveningSunEuler, {1.0f, 0.64f, 0.38f}, 1.05f);
    eve->SetEnabled(false);
    rig->evening = eve;
    rig->ambientEve = d.ambientEve;
    rig->ambientNight = d.ambientNight;
    rig->nightFx = NightEffects(w, d);
    rig->rainPs = WeatherEffects::Rain(w, kGroundY, d.weatherHeight);
    if (d.snowy) rig->snowPs = WeatherEffects::Snow(w, kGroundY, d.weatherHeight);
    rig->thunder = WeatherEffects::Lightning(w, kGroundY)->GetComponent<Light>();
    rig->thunderClap = MapSounds::Game().Get("Thunder");
    // Music unless the player turned it off; then the wind over the town.
    rig->musicPlayer = Loop(w, "Music", SoundSet::Game().Get("MusicLoop"), kMusicVolume, true);
    rig->musicPlayer->gameObject().AddComponent<MusicVolume>()->fullVolume = kMusicVolume;
    rig->AmbAudio = Loop(w, "Ambience", SoundSet::Game().Get("AmbientLoop"), 0.6f, false);
    // Ambient colour of each time of day and the sky and fog that go with it; the shared day
    // ambient is listed besides the scene's own so either finds its sky.
    auto* tint = o->AddComponent<SkyTint>();
    tint->rows = {
        {Palette::kSkyAmbient, Palette::kSky},
        {d.ambientDay, d.skyDay},
        {d.ambientEve, d.skyEve},
        {d.ambientNight, d.skyNight},
    };
}

}  // namespace dw
