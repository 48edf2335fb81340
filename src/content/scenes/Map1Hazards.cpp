/*
 * Turns plain layout solids into props that can react during the match. Build only plants a
 * carrier object; the work waits for the first frame, when the direct children of the city object
 * are walked once and matched by exact name. Those inside the block gain a sound source, child
 * effects and the behaviour that goes with them. The layout must exist by then, and its names must
 * match the constants here, or the props stay plain scenery.
 */
#include "content/scenes/Map1Hazards.h"

#include <cmath>
#include <string>

#include "content/audio/SoundSet.h"
#include "content/scenes/Map1Layout.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "world/FireHydrant.h"
#include "world/MapCarCont.h"

namespace dw {

namespace {

// The layout's solids carry these names.
constexpr const char* kCarSolid = "Car";
constexpr const char* kHydrantSolid = "Hydrant";
constexpr const char* kCity = "City";  // the layout's parent of the street and its solids

// Height is ignored and the edge itself counts as outside: z = 13.3 passes against the half size
// of 15, z = -18 in the car park does not.
bool InsideBlock(const Vec3& p) {
    return std::fabs(p.x) < Map1Layout::kHalfSize && std::fabs(p.z) < Map1Layout::kHalfSize;
}

void FitAlarm(World& w, GameObject& car) {
    auto* aud = car.AddComponent<AudioSource>();
    aud->clip = SoundSet::Game().Get("Jingle");
    // Two indicator lamps at the car's front corners, dark until the alarm sounds.
    for (const float side : {-0.7f, 0.7f}) {
        GameObject* o = w.CreateObject(side < 0 ? "AlarmLampL" : "AlarmLampR", &car);
        o->transform().SetLocalPosition({side, 0.0f, 1.9f});
        auto* l = o->AddComponent<Light>();
        l->type = LightType::Point;
        l->color = {1.0f, 0.6f, 0.1f, 1.0f};
        l->range = 3.0f;
        // Dark twice over, by zero intensity and by being disabled, so lighting a lamp takes both.
        l->intensity = 0.0f;
        l->SetEnabled(false);
    }
    car.AddComponent<MapCarCont>();
}

void FitHydrant(World& w, GameObject& hydrant) {
    GameObject* o = w.CreateObject("HydrantSpray", &hydrant);
    o->transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    o->transform().SetLocalEulerAngles({-80.0f, 0.0f, 0.0f});  // up, slightly off the vertical
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 1.5f;
    // At 70 a second and at most 0.9 s of life, about 63 drops live at once, well under this cap.
    ps->maxParticles = 120;
    ps->rateOverTime = 70.0f;
    ps->startLifetime = {0.6f, 0.9f};
    ps->startSpeed = {4.0f, 5.5f};
    ps->startSize = {0.06f, 0.14f};
    ps->startColor = {0.75f, 0.85f, 1.0f, 0.8f};
    ps->startColorAlt = {0.9f, 0.95f, 1.0f, 0.6f};
    ps->gravity = 1.0f;
    ps->coneAngle = 12.0f;
    auto* aud = hydrant.AddComponent<AudioSource>();
    aud->clip = SoundSet::Game().Get("Squish");
    hydrant.AddComponent<FireHydrant>()->aud = aud;
}

}  // namespace

void Map1Hazards::Build(World& w) {
    w.CreateObject("StreetHazards")->AddComponent<Map1Hazards>();
}

void Map1Hazards::OnFirstFrame() {
    World& w = world();
    GameObject* city = w.Find(kCity);
    // Without a city the match simply runs with no hazards.
    if (!city) return;
    Transform& root = city->transform();
    const int n = root.ChildCount();  // fitting adds children to the solids, never to the city
    for (int i = 0; i < n; ++i) {
        GameObject& o = root.GetChild(i)->gameObject();
        if (!InsideBlock(o.transform().Position())) continue;
        if (o.name == kCarSolid) {
            FitAlarm(w, o);
        } else if (o.name == kHydrantSolid) {
            FitHydrant(w, o);
        }
    }
}

}  // namespace dw
