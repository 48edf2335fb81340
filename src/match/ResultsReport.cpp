// Writes the progress record's match and the results screen's shown figures into the run report.
#include "match/ResultsReport.h"

#include <cstdlib>
#include <string>

#include "match/Counter.h"
#include "match/InGameProgress.h"
#include "match/Tags.h"
#include "platform/app/RunReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace dw {

namespace {
// The number a text shows; a text that is missing or shows no number reads as the fallback.
long long Shown(const Ref<Text>& text, int fallback) {
    const Text* t = text.Get();
    if (!t || t->text.empty()) return fallback;
    char* end = nullptr;
    const long long v = std::strtoll(t->text.c_str(), &end, 10);
    // The whole text must be a number: "120" gives 120, but "120 x" gives the fallback, which the
    // callers set to the counter's own figure.
    return end && *end == '\0' ? v : fallback;
}

std::string Field(const char* key, const std::string& json, bool first = false) {
    // The value is inserted as it is, so strings must already be quoted. Only the first field of
    // an object goes without the leading comma.
    return std::string(first ? "" : ",") + RunReport::Quote(key) + ":" + json;
}
}  // namespace

void ResultsReport::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RunReport::AddContributor([](RunReport& r) {
        // The contributor runs when a report is built, which can be at a moment without a world;
        // both fields are then left out.
        if (!World::HasCurrent()) return;
        World& w = World::Current();
        GameObject* o = w.FindWithTag(tags::kProgress);
        // Either the tagged object or its component may be missing; "match" is then omitted while
        // "results" is still tried.
        if (const InGameProgress* p = o ? o->GetComponent<InGameProgress>() : nullptr) {
            std::string m = "{";
            m += Field("kills", std::to_string(p->zomsKilled), true);
            m += Field("coins", std::to_string(p->coinsCollected));
            m += Field("waves", std::to_string(p->wavesSurvived));
            m += Field("seconds", std::to_string(p->endlessTime));
            m += Field("endless", p->wasEndless ? "true" : "false");
            m += Field("scene", std::to_string(p->gameScene));
            r.Set("match", m + "}");
        }
        const Counter* c = w.FindObjectOfType<Counter>();
        // Until the count-up has finished the texts do not show their final figures, so the whole
        // "results" field is held back.
        if (!c || !c->hasCountedUp) return;
        const Text* time = c->timeText.Get();
        const GameObject* timePanel = time ? time->gameObject().Parent() : nullptr;
        // A time text whose parent is inactive is not visible to the player, so it is reported as
        // null. A text without a parent counts as shown.
        const bool timeShown = time && (!timePanel || timePanel->ActiveInHierarchy());
        std::string s = "{";
        s += Field("shown_kills", std::to_string(Shown(c->killText, c->killCount)), true);
        s += Field("shown_coins", std::to_string(Shown(c->coinText, c->coinCount)));
        s += Field("shown_waves", std::to_string(Shown(c->waveText, c->waveCount)));
        // The time goes out as the quoted text on screen, not as a number, unlike the three
        // figures before it.
        s += Field("shown_time", timeShown ? RunReport::Quote(time->text) : "null");
        r.Set("results", s + "}");
    });
}

}  // namespace dw
