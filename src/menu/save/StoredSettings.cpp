// Settings read from the stored preferences.
#include "menu/save/StoredSettings.h"

#include "menu/save/PrefKeys.h"
#include "platform/core/Prefs.h"

namespace dw {

// Reads each setting with a fallback that repeats the member's initialiser in the header; change a
// default in both places, or Read() and a plain StoredSettings will differ.
StoredSettings StoredSettings::Read() {
    StoredSettings s;
    s.resolutionId = Prefs::GetInt(prefkeys::kResolutionId, 1);
    s.antiAliasing = IsOn(Prefs::GetInt(prefkeys::kAntiAliasing, 0));
    s.shadows = IsOn(Prefs::GetInt(prefkeys::kShadows, 1));
    s.shake = IsOn(Prefs::GetInt(prefkeys::kShake, 0));
    s.music = IsOn(Prefs::GetInt(prefkeys::kMusic, 1));
    return s;
}

}  // namespace dw
