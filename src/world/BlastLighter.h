// A light that flashes and dies away: 0.05 seconds after it is switched on it jumps to intensity 7,
// then fades by 11.5 a second.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"

namespace dw {

class BlastLighter : public Behaviour {
public:
    static constexpr float kDelay = 0.05f;  // seconds from activation to the flash
    static constexpr float kFlash = 7.0f;   // intensity of the flash
    static constexpr float kFadePerSecond = 11.5f;

    Ref<Light> bulb;  // found on the first frame: the own light

    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void LightBulb();
};

}  // namespace dw
