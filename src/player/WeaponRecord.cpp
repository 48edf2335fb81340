// Report fields shots_fired, weapon (id) and hero (id).
#include "player/WeaponRecord.h"

#include "platform/app/RunReport.h"

namespace dw {

namespace {
// Keeps one process-wide set of figures, filled in by Armed and Shot and read when a run report is
// built. Either call first registers the contributor.
struct Figures {
    bool armed = false;
    int hero = 0, weapon = 0;
    long long shots = 0;
};
Figures& Current() {
    static Figures f;
    return f;
}
}  // namespace

void WeaponRecord::Armed(int heroId, int weaponId) {
    Register();
    Figures& f = Current();
    f.armed = true;
    f.hero = heroId;
    f.weapon = weaponId;
    // Arming starts the count afresh, so the report covers shots since the latest call.
    f.shots = 0;
}

void WeaponRecord::Shot() {
    Register();
    ++Current().shots;
}

long long WeaponRecord::ShotsFired() {
    return Current().shots;
}

void WeaponRecord::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RunReport::AddContributor([](RunReport& r) {
        const Figures& f = Current();
        r.SetNumber("shots_fired", static_cast<double>(f.shots));
        // Without a call to Armed the ids mean nothing, so only the shot count is reported.
        if (!f.armed) return;
        r.SetNumber("weapon", f.weapon);
        r.SetNumber("hero", f.hero);
    });
}

}  // namespace dw
