// A flat list of pending calls scanned once per frame: a few hundred entries cost microseconds and
// keep ordering rules obvious.
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace dw {

void Scheduler::Schedule(Behaviour& owner, ScheduledMethod method, double due, float rate) {
    calls_.push_back({due, nextSeq_++, &owner, owner.gameObject().Id(), method, rate, true});
}

void Scheduler::Cancel(const Behaviour& owner, ScheduledMethod method) {
    for (Call& c : calls_) {
        if (c.alive && c.owner == &owner && c.method == method) c.alive = false;
    }
}

void Scheduler::CancelAll(const Behaviour& owner) {
    for (Call& c : calls_) {
        if (c.owner == &owner) c.alive = false;
    }
}

bool Scheduler::IsPending(const Behaviour& owner, ScheduledMethod method) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.alive && c.owner == &owner && c.method == method; });
}

bool Scheduler::IsPending(const Behaviour& owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.alive && c.owner == &owner; });
}

size_t Scheduler::PendingCount() const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.alive; }));
}

void Scheduler::RunDue(double now) {
    running_ = true;
    const uint64_t seqLimit = nextSeq_;
    for (;;) {
        // Pick the earliest due call; ties go to the one scheduled first.
        size_t best = calls_.size();
        for (size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (!c.alive || c.due > now || c.seq >= seqLimit) continue;
            if (best == calls_.size() || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.seq < calls_[best].seq)) {
                best = i;
            }
        }
        if (best == calls_.size()) break;

        Call& call = calls_[best];
        Behaviour* owner = call.owner;
        const ScheduledMethod method = call.method;
        if (!ObjectRegistry::IsAlive(call.object)) {
            call.alive = false;
            continue;
        }
        if (call.rate < 0.0f) {
            call.alive = false;
        } else if (call.rate == 0.0f) {
            call.due = now;
            call.seq = nextSeq_++;  // once per frame: beyond this pass's limit
        } else {
            call.due += call.rate;
        }
        (owner->*method)();  // may schedule or cancel; `call` may be invalid after this
    }
    running_ = false;
    Compact();
}

void Scheduler::StartRoutine(Behaviour& owner, std::function<bool()> step) {
    if (step()) return;  // the first step runs at once and may already finish
    routines_.push_back({&owner, owner.gameObject().Id(), std::move(step), true});
}

void Scheduler::StopRoutines(const Behaviour& owner) {
    for (Routine& r : routines_) {
        if (r.owner == &owner) r.alive = false;
    }
}

void Scheduler::StepRoutines() {
    // Routines started during this pass wait for the next frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].alive) continue;
        if (!ObjectRegistry::IsAlive(routines_[i].object)) {
            routines_[i].alive = false;
            continue;
        }
        // Move the step out while it runs: it may start routines, growing the vector.
        std::function<bool()> step = std::move(routines_[i].step);
        const bool done = step();
        if (routines_[i].alive && !done) {
            routines_[i].step = std::move(step);
        } else {
            routines_[i].alive = false;
        }
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.alive; }),
        routines_.end());
}

void Scheduler::ForgetObject(ObjectId object) {
    for (Call& c : calls_) {
        if (c.object == object) c.alive = false;
    }
    for (Routine& r : routines_) {
        if (r.object == object) r.alive = false;
    }
    if (!running_) Compact();
}

void Scheduler::Compact() {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.alive; }),
                 calls_.end());
}

}  // namespace dw
