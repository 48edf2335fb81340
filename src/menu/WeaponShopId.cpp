// A gun's lock and its marker on the first frame.
#include "menu/WeaponShopId.h"

#include "menu/WPNCamControl.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace dw {

// Turns the gun's flags into what the rack shows, so they must be loaded before this runs. A
// bought gun loses its lock; a selected one has the shop on the main camera move the marker to it.
void WeaponShopId::OnFirstFrame() {
    locker = GetComponent<SpriteRenderer>();
    if (!locker) locker = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    if (bought) DisableLock();
    if (selected) {
        if (Camera* cam = Camera::Main()) {
            if (auto* shop = cam->GetComponent<WPNCamControl>())
                shop->SetSelected(transform().Position(), selcetedPos);
        }
    }
}

void WeaponShopId::DisableLock() {
    if (locker) locker->SetEnabled(false);
}

}  // namespace dw
