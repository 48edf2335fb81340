// Keeps the last record of each save file for the run report.
#include "menu/save/SaveReport.h"

#include <array>
#include <optional>

#include "platform/app/RunReport.h"

namespace dw {

namespace {
// Holds one optional record per save file and prints them as a JSON object on request. The
// position in this list is also the index into Last(), so the two always go together.
constexpr std::array<std::string_view, 6> kFiles = {"Bank.panda",  "Extra.panda",    "HeroData.sam",
                                                    "MapData.sam", "WeaponData.sam", "CurWPNData.sam"};

std::array<std::optional<NrbfObject>, kFiles.size()>& Last() {
    static std::array<std::optional<NrbfObject>, kFiles.size()> last;
    return last;
}
}  // namespace

void SaveReport::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Json() runs when the contributor is called, so the report includes records noted after
    // registration.
    RunReport::AddContributor([](RunReport& r) { r.Set("save", Json()); });
}

void SaveReport::Note(std::string_view file, NrbfObject object, std::string_view library) {
    for (size_t i = 0; i < kFiles.size(); ++i) {
        // Names compare without a leading slash, so "/Bank.panda" would match nothing and be
        // dropped silently.
        if (kFiles[i] != file) continue;
        object.libraryName = library;
        Last()[i] = std::move(object);
    }
}

std::string SaveReport::Json() {
    std::string out = "{";
    for (size_t i = 0; i < kFiles.size(); ++i) {
        if (i) out += ", ";
        out += RunReport::Quote(std::string(kFiles[i])) + ": ";
        out += Last()[i] ? Last()[i]->ToJson() : "null";
    }
    return out + "}";
}

}  // namespace dw
