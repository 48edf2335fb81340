// A component with per-frame hooks, event hooks, scheduled calls and stepped routines.
#pragma once

#include <cmath>
#include <functional>
#include <type_traits>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"

namespace dw {

class Collider;  // physics
struct Contact;  // physics
class Behaviour;

// The identity of a scheduled operation: a member function of a behaviour taking no arguments.
using ScheduledMethod = void (Behaviour::*)();

class Behaviour : public Component {
public:
    Behaviour();

    // Frame hooks, in the frame order of World::Step.
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}

    // Physics events, delivered to behaviours on the collider's object and on its body's object.
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // The object's renderers became visible / invisible to every enabled camera.
    virtual void OnVisible() {}
    virtual void OnInvisible() {}
    // The animator's inverse-kinematics pass on this object.
    virtual void OnIKPass() {}

    // Scheduled calls count scaled seconds. They survive deactivation and disabling and die with
    // the object. Calls due in the same frame run in due-time order, ties in scheduling order.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        Schedule(ToKey(method), delay, -1.0f);
    }
    // First call after `delay`, then every `rate` seconds (a rate of 0 or less means every frame).
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        DW_ASSERT(!std::isnan(rate), "a repeating call needs a rate");
        Schedule(ToKey(method), delay, rate > 0.0f ? rate : 0.0f);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        Cancel(ToKey(method));
    }
    void CancelInvoke();  // every scheduled call of this behaviour
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return Pending(ToKey(method));
    }
    bool IsInvoking() const;

    // Stepped routine: `step` runs once now and then once per frame until it returns true.
    // Routines are frame-counted (they also run at time scale 0) and die with the object.
    void StartRoutine(std::function<bool()> step);
    void StopAllRoutines();

private:
    template <class T>
    static ScheduledMethod ToKey(void (T::*method)()) {
        static_assert(std::is_base_of_v<Behaviour, T>, "scheduled methods belong to a Behaviour");
        return static_cast<ScheduledMethod>(method);
    }
    void Schedule(ScheduledMethod method, float delay, float rate);
    void Cancel(ScheduledMethod method);
    bool Pending(ScheduledMethod method) const;

    friend class World;
    int frameSlot_ = -1;  // index in the world's frame list, -1 when not listed
    bool pendingAdd_ = false;
    bool started_ = false;  // OnFirstFrame has run
};

}  // namespace dw
