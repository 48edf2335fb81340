// The power-up bars of the HUD (speed, slow motion, shield): durations, slots and countdowns.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class RectTransform;
class Slider;

// On the HUD object tagged "UI". The hero reads the three durations to time the effects; each
// shown bar slides into the first free slot below the others, drains, and slides out.
class PowUI : public Behaviour {
public:
    Ref<RectTransform> fastRect, slowRect, shieldRect;            // designer: the three bars
    Ref<Slider> fastSlider, slowSlider, shieldSlider;             // found among each bar's descendants
    int activatedPows = 0;                                        // bars shown
    float fastTime = 10.0f, slowTime = 5.0f, shieldTime = 10.0f;  // designer: seconds
    float fastTimer = 0.0f, slowTimer = 0.0f, shieldTimer = 0.0f;
    float fastY = -70.0f, slowY = -70.0f, shieldY = -70.0f;  // slot of each bar
    bool IsFast = false, IsSlow = false, IsShield = false;

    static constexpr float kFirstSlot = -70.0f, kSlotStep = 40.0f, kShownX = 30.0f;
    static constexpr float kHiddenX = -130.0f, kHiddenY = -10.0f;

    void OnFirstFrame() override;
    void OnFrame() override;

    void ActivateFastPow();
    void ActivateSlowPow();
    void ActivateShieldPow();
    void DeactivateFastPow();
    void DeactivateSlowPow();
    void DeactivateShieldPow();

private:
    struct Bar {
        bool& shown;
        float& y;
        float& timer;
        float duration;
    };
    bool Activate(Bar bar);  // false when the bar is already shown
    // Closes the gap a leaving bar opens; `others` are the two other bars.
    void Deactivate(Bar bar, Bar a, Bar b);
    void Step(RectTransform* rect, Slider* slider, Bar bar);
};

}  // namespace dw
