// Report field pickups: {"coin":n,"coinRed":n,"chest":n,"xlr8":n,"shield":n,"bomb":n,"health":n,
// "sloMo":n,"special":n}.
#include "world/PickupRecord.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/app/RunReport.h"
#include "world/CoinScript.h"

namespace dw {

namespace {
// The position in this list is both the index into Counts::n and the order of the fields in the
// report.
constexpr std::array<const char*, 9> kKinds = {"coin", "coinRed", "chest", "xlr8",   "shield",
                                               "bomb", "health",  "sloMo", "special"};
struct Counts {
    bool entered = false;
    std::array<int, kKinds.size()> n{};
};
// Built on first use and alive until the process ends, which is what carries the counts across
// scene loads.
Counts& Current() {
    static Counts c;
    return c;
}
// Compares by text; null or an unlisted name gives -1, so callers check before indexing.
int IndexOf(const char* kind) {
    if (!kind) return -1;
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (std::strcmp(kKinds[i], kind) == 0) return static_cast<int>(i);
    return -1;
}
}  // namespace

void PickupRecord::Enter() {
    static bool registered = false;
    // One contributor serves all matches: it reads Current() when it runs, so registering it again
    // would only repeat the work.
    if (!registered) {
        registered = true;
        RunReport::AddContributor([](RunReport& r) {
            const Counts& c = Current();
            if (!c.entered) return;
            std::string json = "{";
            for (size_t i = 0; i < kKinds.size(); ++i) {
                if (i) json += ",";
                json += RunReport::Quote(kKinds[i]) + ":" + std::to_string(c.n[i]);
            }
            r.Set("pickups", json + "}");
        });
    }
    Current() = Counts{true, {}};
}

void PickupRecord::Collected(const CoinScript& pickup) {
    const int i = IndexOf(pickup.ReportKind());
    // A pickup whose kind is not listed is left out of the counts.
    if (i >= 0) ++Current().n[static_cast<size_t>(i)];
}

int PickupRecord::Count(const char* kind) {
    const int i = IndexOf(kind);
    return i >= 0 ? Current().n[static_cast<size_t>(i)] : 0;
}

}  // namespace dw
