// Power-up bar slots: activation takes the first free slot, a leaving bar lifts those below it.
#include "match/PowUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace dw {

namespace {
Slider* SliderUnder(const Ref<RectTransform>& r) {
    RectTransform* rect = r.Get();
    return rect ? rect->gameObject().GetComponentInChildren<Slider>(true) : nullptr;
}
}  // namespace

void PowUI::OnFirstFrame() {
    fastSlider = SliderUnder(fastRect);
    slowSlider = SliderUnder(slowRect);
    shieldSlider = SliderUnder(shieldRect);
    fastTimer = fastTime;
    slowTimer = slowTime;
    shieldTimer = shieldTime;
}

void PowUI::OnFrame() {
    // Bar holds references to the fields, so the temporary built here still writes the timer back
    // although it is passed by value. The order must match Bar's members: shown, y, timer,
    // duration.
    Step(fastRect.Get(), fastSlider.Get(), {IsFast, fastY, fastTimer, fastTime});
    Step(slowRect.Get(), slowSlider.Get(), {IsSlow, slowY, slowTimer, slowTime});
    Step(shieldRect.Get(), shieldSlider.Get(), {IsShield, shieldY, shieldTimer, shieldTime});
}

void PowUI::Step(RectTransform* rect, Slider* slider, Bar bar) {
    // The bar covers this share of its remaining way each frame. At 0.02 seconds that is 0.2, so
    // the first step from -130 to 30 is 32 units. The clamp keeps a long frame from overshooting
    // the target.
    const float t = Clamp01(Time::DeltaTime() * 10.0f);
    const Vec2 target = bar.shown ? Vec2(kShownX, bar.y) : Vec2(kHiddenX, kHiddenY);
    if (rect) rect->anchoredPosition += (target - rect->anchoredPosition) * t;
    if (!bar.shown) return;
    bar.timer -= Time::DeltaTime();
    // The slider runs from 100 down: 2.5 of 10 seconds left shows 25. The timer only feeds this
    // display; the bar's end comes from the delayed Deactivate call.
    if (slider && bar.duration > 0.0f) slider->SetValue(bar.timer / bar.duration * 100.0f);
}

bool PowUI::Activate(Bar bar) {
    if (bar.shown) return false;  // the running countdown and its end go on
    // The slot uses the count before it is raised, so the first three bars get -70, -110 and -150.
    bar.y = kFirstSlot - kSlotStep * static_cast<float>(activatedPows);
    ++activatedPows;
    bar.timer = bar.duration;
    bar.shown = true;
    return true;
}

void PowUI::Deactivate(Bar bar, Bar a, Bar b) {
    const int n = activatedPows;
    bar.shown = false;
    // The last bar leaves no gap to close, and its y may stay as it is because Activate assigns a
    // new one.
    if (n <= 1) {
        activatedPows = 0;
        return;
    }
    // The lowest occupied slot, -150 with three bars. A bar leaving from there has nothing below
    // it. The exact comparison works because slots are whole numbers that floats hold exactly.
    const float bottom = kFirstSlot - kSlotStep * static_cast<float>(n - 1);
    if (bar.y != bottom) {
        // Every bar below the leaving one rises by one slot (with two shown: both others).
        for (Bar* o : {&a, &b})
            if (n == 2 || o->y < bar.y) o->y += kSlotStep;
    }
    // With three bars shown and the one at -70 leaving, the others go from -110 to -70 and from
    // -150 to -110, so the lower count again points at the first free slot.
    activatedPows = n - 1;
}

void PowUI::ActivateFastPow() {
    // The delayed end is scheduled only when the bar was newly shown, so picking up the same power
    // again neither extends it nor queues a second Deactivate.
    if (Activate({IsFast, fastY, fastTimer, fastTime})) Invoke(&PowUI::DeactivateFastPow, fastTime);
}

void PowUI::ActivateSlowPow() {
    if (Activate({IsSlow, slowY, slowTimer, slowTime})) Invoke(&PowUI::DeactivateSlowPow, slowTime);
}

void PowUI::ActivateShieldPow() {
    if (Activate({IsShield, shieldY, shieldTimer, shieldTime}))
        Invoke(&PowUI::DeactivateShieldPow, shieldTime);
}

void PowUI::DeactivateFastPow() {
    Deactivate({IsFast, fastY, fastTimer, fastTime}, {IsSlow, slowY, slowTimer, slowTime},
               {IsShield, shieldY, shieldTimer, shieldTime});
}

void PowUI::DeactivateSlowPow() {
    Deactivate({IsSlow, slowY, slowTimer, slowTime}, {IsFast, fastY, fastTimer, fastTime},
               {IsShield, shieldY, shieldTimer, shieldTime});
}

void PowUI::DeactivateShieldPow() {
    Deactivate({IsShield, shieldY, shieldTimer, shieldTime}, {IsFast, fastY, fastTimer, fastTime},
               {IsSlow, slowY, slowTimer, slowTime});
}

}  // namespace dw
