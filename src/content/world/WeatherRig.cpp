// The hand-over of the atmosphere's designer values to the match driver.
#include "content/world/WeatherRig.h"

#include "match/GameLogic.h"
#include "match/Tags.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace dw {

// Looks the driver up by tag and copies the designer values into its GameLogic. With no tagged
// object, or one without a GameLogic, nothing is handed over.
void WeatherRig::OnCreate() {
    GameObject* driver = world().FindWithTag(tags::kGameController);
    GameLogic* g = driver ? driver->GetComponent<GameLogic>() : nullptr;
    if (!g) return;
    if (GameObject* sun = world().Find(names::kSun)) {
        Light* l = sun->GetComponent<Light>();
        // Both fields receive the same Light. If the scene has no sun object, they keep what they
        // held before.
        g->mainLight = l;
        g->day = l;
    }
    g->evening = evening;
    g->thunder = thunder;
    g->ambientEve = ambientEve;
    g->ambientNight = ambientNight;
    g->nightFx = nightFx;
    g->rainPs = rainPs;
    g->snowPs = snowPs;
    g->musicPlayer = musicPlayer;
    g->AmbAudio = AmbAudio;
    g->thunderClap = thunderClap;
    g->techDiff = techDiff;
}

}  // namespace dw
