/*
 * Drives one light's intensity: activation schedules the flash, the flash sets the peak, and each
 * frame lowers it toward zero.
 */
#include "world/BlastLighter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace dw {

void BlastLighter::OnActivate() {
    Invoke(&BlastLighter::LightBulb, kDelay);
}

void BlastLighter::OnFirstFrame() {
    bulb = gameObject().GetComponent<Light>();
}

void BlastLighter::OnFrame() {
    if (Light* l = bulb.Get())
        l->intensity = MoveTowards(l->intensity, 0.0f, kFadePerSecond * Time::DeltaTime());
}

void BlastLighter::LightBulb() {
    // Covers a flash that comes while the light has not been looked up yet.
    if (!bulb) bulb = gameObject().GetComponent<Light>();
    if (Light* l = bulb.Get()) l->intensity = kFlash;
}

}  // namespace dw
