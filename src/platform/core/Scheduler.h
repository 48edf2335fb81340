// Scheduled calls of behaviours' methods in scaled time, and the stepped routines.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectId.h"

namespace dw {

class Scheduler {
public:
    Scheduler() {
        calls_.reserve(256);
        routines_.reserve(16);
    }

    // rate < 0: once; rate == 0: every frame; rate > 0: every `rate` seconds after the first call.
    void Schedule(Behaviour& owner, ScheduledMethod method, double due, float rate);
    void Cancel(const Behaviour& owner, ScheduledMethod method);
    void CancelAll(const Behaviour& owner);
    bool IsPending(const Behaviour& owner, ScheduledMethod method) const;
    bool IsPending(const Behaviour& owner) const;
    size_t PendingCount() const;

    // Frame step 5: runs every call due by `now` in due-time order, ties in scheduling order. Calls
    // scheduled while this runs wait for the next frame if they are not due before `now`.
    void RunDue(double now);

    void StartRoutine(Behaviour& owner, std::function<bool()> step);
    void StopRoutines(const Behaviour& owner);
    // Resumes every live routine once.
    void StepRoutines();

    // The object is being destroyed: its calls and routines die with it.
    void ForgetObject(ObjectId object);

private:
    struct Call {
        double due;
        uint64_t seq;
        Behaviour* owner;
        ObjectId object;
        ScheduledMethod method;
        float rate;
        bool alive;
    };
    struct Routine {
        Behaviour* owner;
        ObjectId object;
        std::function<bool()> step;
        bool alive;
    };
    void Compact();

    std::vector<Call> calls_;
    std::vector<Routine> routines_;
    uint64_t nextSeq_ = 0;
    bool running_ = false;
};

}  // namespace dw
