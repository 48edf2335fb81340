/*
 * Runs a car's reaction to a bullet as a small state machine. The contact lowers the target
 * height, starts the sound and lights, and schedules two timers: one restores the height, the
 * other ends the alarm. Each frame eases the car toward the target height and, while hit is set,
 * drives the blinking.
 */
#include "world/MapCarCont.h"

#include <algorithm>
#include <cmath>

#include "match/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Contact.h"

namespace dw {

namespace {

// Goes 0 → length → 0 as t runs over 2 × length.
float PingPong(float t, float length) {
    const float m = std::fmod(t, 2.0f * length);
    // With length 8, t = 4 gives 4, t = 8 gives 8, t = 12 gives 4 and t = 16 gives 0 again.
    return length - std::fabs(m - length);
}

}  // namespace

void MapCarCont::OnFirstFrame() {
    std::vector<Light*> found;
    gameObject().GetComponentsInChildren(found, true);
    lights.assign(found.begin(), found.end());
    aud = gameObject().GetComponent<AudioSource>();
    iniTargetY = targetY = transform().Position().y;
}

void MapCarCont::OnFrame() {
    Vec3 p = transform().Position();
    // Capped at 1 so a long frame lands on the target instead of overshooting it.
    const float k = std::clamp(12.0f * Time::DeltaTime(), 0.0f, 1.0f);
    p.y += (targetY - p.y) * k;
    transform().SetPosition(p);
    if (hit) Blinking();
}

void MapCarCont::Blinking() {
    const float level = PingPong(static_cast<float>(Time::Now()) * ping, kMaxBlink);
    // Only the first two lights found blink; SetLights keeps to the same two.
    for (size_t n = 0; n < lights.size() && n < 2; ++n)
        if (Light* l = lights[n].Get()) l->intensity = level;
}

void MapCarCont::SetLights(bool on) {
    for (size_t n = 0; n < lights.size() && n < 2; ++n)
        if (Light* l = lights[n].Get()) l->SetEnabled(on);
}

void MapCarCont::OnContactBegin(const Contact& c) {
    // Ignoring shots while hit is set keeps a second pair of timers from cutting a later alarm
    // short.
    if (hit || !c.gameObject || !c.CompareTag(tags::kBullet)) return;
    targetY = iniTargetY - kDip;
    Invoke(&MapCarCont::ResetY, kRiseSeconds);
    Invoke(&MapCarCont::Still, kAlarmSeconds);
    if (AudioSource* a = aud.Get()) a->Play();
    hit = true;
    SetLights(true);
}

void MapCarCont::ResetY() {
    targetY = iniTargetY;
}

void MapCarCont::Still() {
    hit = false;
    SetLights(false);
}

}  // namespace dw
