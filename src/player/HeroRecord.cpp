// Report fields hero_health, hero_alive, coins and scenes (build indexes entered, in order).
#include "player/HeroRecord.h"

#include <string>

#include "platform/app/RunReport.h"
#include "platform/core/World.h"

namespace dw {

namespace {
// A single process-wide copy; entered stays false until the first hero arrives.
struct Figures {
    bool entered = false;
    float health = 0.0f;
    int coins = 0;
};
// The function-local static is built on the first call, so callers depend on no start-up order.
Figures& Current() {
    static Figures f;
    return f;
}
}  // namespace

void HeroRecord::Enter(float health) {
    Register();
    Figures& f = Current();
    f.entered = true;
    f.health = health;
    // Restarts the count, so coins of an earlier match don't carry over.
    f.coins = 0;
}

void HeroRecord::Health(float health) {
    Current().health = health;
}

void HeroRecord::Coins(int collected) {
    Current().coins = collected;
}

void HeroRecord::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The lambda captures nothing and reads the figures when it runs, so it reports their latest
    // values.
    RunReport::AddContributor([](RunReport& r) {
        const Figures& f = Current();
        if (World::HasCurrent()) {
            std::string list = "[";
            for (int i : World::Current().EnteredScenes()) {
                // The bracket alone makes the size 1, so the first index gets no comma: 2 and 5
                // give [2,5].
                if (list.size() > 1) list += ",";
                list += std::to_string(i);
            }
            r.Set("scenes", list + "]");
        }
        if (!f.entered) return;
        r.SetNumber("hero_health", f.health);
        r.Set("hero_alive", f.health > 0.0f ? "true" : "false");
        r.SetNumber("coins", f.coins);
    });
}

}  // namespace dw
