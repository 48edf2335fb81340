// A map button's lock: owned maps, and the endless-record map once an endless match was survived.
#include "menu/MapId.h"

#include "menu/save/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace dw {

void MapId::OnFirstFrame() {
    if (!bought) {
        if (id == kEndlessRewardMap && world().prefs().GetInt(prefkeys::kMaxTime, 0) >= 1) {
            bought = true;  // not saved here
        } else {
            return;
        }
    }
    RemoveLock();
}

void MapId::RemoveLock() {
    if (tala) tala->SetActive(false);
}

}  // namespace dw
