// Scheduled calls and routines of a behaviour, kept by the world's scheduler.
#include "platform/core/Behaviour.h"

#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/World.h"

namespace dw {

// Forwards a behaviour's timed calls and routines to the scheduler of the world its object belongs
// to, passing the behaviour itself as the owner. Nothing is stored here, so the behaviour must
// already be attached to an object.
Behaviour::Behaviour() = default;

void Behaviour::Schedule(ScheduledMethod method, float delay, float rate) {
    DW_ASSERT(std::isfinite(delay), "a scheduled call needs a finite delay");
    DW_ASSERT(std::isfinite(rate), "a repeating call needs a finite rate");
    World& w = world();
    // The delay becomes an absolute due time on the scaled clock, with negative delays counted as
    // 0: at time 12, a delay of 0.5 is due at 12.5. Invoke passes a rate of -1, while repeating
    // calls pass 0 or more.
    w.scheduler().Schedule(*this, method, w.clock().Time() + (delay > 0.0f ? delay : 0.0f), rate);
}

void Behaviour::Cancel(ScheduledMethod method) {
    world().scheduler().Cancel(*this, method);
}
void Behaviour::CancelInvoke() {
    world().scheduler().CancelAll(*this);
}
bool Behaviour::Pending(ScheduledMethod method) const {
    return world().scheduler().IsPending(*this, method);
}
bool Behaviour::IsInvoking() const {
    return world().scheduler().IsPending(*this);
}

void Behaviour::StartRoutine(std::function<bool()> step) {
    world().scheduler().StartRoutine(*this, std::move(step));
}
void Behaviour::StopAllRoutines() {
    world().scheduler().StopRoutines(*this);
}

}  // namespace dw
