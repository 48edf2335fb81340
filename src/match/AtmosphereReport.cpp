// The field "atmosphere": {"time": "day" | "evening" | "night", "rain", "snow", "lightning_flashes"},
// read from what the running match shows: its lights, its night effects and its weather objects.
#include "match/AtmosphereReport.h"

#include <string>

#include "match/GameLogic.h"
#include "platform/app/RunReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace dw {

namespace {

// Switched on by the match (the weather objects follow the hero, so they vanish with its body).
bool Shown(const Ref<GameObject>& o) {
    const GameObject* g = o.Get();
    return g && g->ActiveSelf();
}

bool LightOn(const Ref<Light>& l) {
    const Light* p = l.Get();
    return p && p->IsEnabled();
}

const char* TimeOfDay(const GameLogic& g) {
    // Night switches both key lights off and shows the night effects; evening swaps the day light for
    // the evening one.
    if (Shown(g.nightFx) || (g.day && !LightOn(g.day) && !LightOn(g.evening))) return "night";
    if (LightOn(g.evening) && !LightOn(g.day)) return "evening";
    return "day";
}

}  // namespace

void AtmosphereReport::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RunReport::AddContributor([](RunReport& r) {
        if (!World::HasCurrent()) return;
        const GameLogic* g = World::Current().FindObjectOfType<GameLogic>();
        if (!g) return;
        std::string a = "{\"time\":";
        a += RunReport::Quote(TimeOfDay(*g));
        a += ",\"rain\":";
        a += Shown(g->rainPs) ? "true" : "false";
        a += ",\"snow\":";
        a += Shown(g->snowPs) ? "true" : "false";
        a += ",\"lightning_flashes\":" + std::to_string(g->thunderCount) + "}";
        r.Set("atmosphere", a);
    });
}

}  // namespace dw
