// Rain is streaked drops falling fast from a box of sky, snow slow soft flakes; both simulate in world
// space, so what has fallen stays put while the emitter follows the hero.
#include "content/world/WeatherEffects.h"

#include "content/audio/MapSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"

namespace dw {

namespace {

// The square the camera sees around the hero, with a margin for its look ahead (world units).
constexpr float kSkySpan = 22.0f;
constexpr float kAhead = 2.5f;

// The falling particles, on a child of the weather object a little ahead of it (toward +z, where the
// cameras look), so fewer fall right under the camera.
ParticleSystem* Sky(World& w, GameObject* o) {
    GameObject* fall = w.CreateObject("Fall", o);
    fall->transform().SetLocalPosition({0, 0, kAhead});
    // Forward (the emission axis) points straight down.
    fall->transform().SetLocalEulerAngles({90, 0, 0});
    auto* p = fall->AddComponent<ParticleSystem>();
    p->looping = true;
    p->duration = 5.0f;
    p->shape = ParticleShape::Box;
    p->boxSize = {kSkySpan, kSkySpan, 0.1f};
    p->worldSpace = true;
    return p;
}

}  // namespace

GameObject* WeatherEffects::Rain(World& w, float groundY, float height) {
    GameObject* o = w.CreateObject("Rain");
    o->transform().SetPosition({0, groundY + height, 0});
    ParticleSystem* p = Sky(w, o);
    p->maxParticles = 1400;
    p->rateOverTime = 5000.0f;
    p->startSpeed = {15.0f, 18.0f};
    // About the time a drop takes to reach the ground from `height`; the few that live longer end
    // under the street, out of sight.
    p->startLifetime = {height / 17.0f, height / 15.5f};
    p->startSize = {0.012f, 0.02f};
    p->startColor = {0.75f, 0.82f, 0.95f, 0.55f};
    p->startColorAlt = {0.9f, 0.93f, 1.0f, 0.4f};
    p->colorOverLifeStart = {1, 1, 1, 1};
    p->colorOverLifeEnd = {1, 1, 1, 0.6f};
    p->velocityStretch = 0.025f;
    auto* sound = o->AddComponent<AudioSource>();
    sound->clip = MapSounds::Game().Get("RainLoop");
    sound->loop = true;
    sound->playOnActivate = true;
    sound->volume = 0.5f;
    o->SetActive(false);
    return o;
}

GameObject* WeatherEffects::Snow(World& w, float groundY, float height) {
    GameObject* o = w.CreateObject("Snow");
    o->transform().SetPosition({0, groundY + height, 0});
    ParticleSystem* p = Sky(w, o);
    p->maxParticles = 1600;
    p->rateOverTime = 260.0f;
    p->startSpeed = {0.7f, 1.3f};
    p->startLifetime = {height / 1.3f, height / 0.9f};
    p->startSize = {0.03f, 0.06f};
    p->startColor = {1, 1, 1, 0.95f};
    p->startColorAlt = {0.86f, 0.9f, 1.0f, 0.85f};
    p->colorOverLifeStart = {1, 1, 1, 1};
    p->colorOverLifeEnd = {1, 1, 1, 0.8f};
    p->drag = 0.05f;
    o->SetActive(false);
    return o;
}

GameObject* WeatherEffects::Lightning(World& w, float groundY) {
    GameObject* o = w.CreateObject("Lightning");
    o->transform().SetPosition({4, groundY + 22.0f, -6});
    auto* l = o->AddComponent<Light>();
    l->type = LightType::Point;
    l->color = {0.82f, 0.87f, 1.0f};
    l->intensity = 2.6f;
    l->range = 90.0f;
    l->SetEnabled(false);
    o->SetActive(false);
    return o;
}

}  // namespace dw
