// Base of everything attached to a scene object: lifecycle hooks and the enabled flag.
#pragma once

#include <cstdint>

#include "platform/core/ObjectId.h"

namespace dw {

class GameObject;
class Transform;
class World;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool IsEnabled() const { return enabled_; }
    // Enabling or disabling a component of an active object runs OnActivate / OnDeactivate.
    void SetEnabled(bool enabled);
    // Active object and enabled component: the state in which hooks run.
    bool IsActiveAndEnabled() const { return activated_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Once, when the object is first active in the hierarchy (even if this component is disabled).
    virtual void OnCreate() {}
    // Each time the object becomes active in the hierarchy while the component is enabled, or the
    // component is enabled while the object is active.
    virtual void OnActivate() {}
    // The reverse of OnActivate; also runs when an active object is destroyed.
    virtual void OnDeactivate() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    uint64_t liveKey_ = 0;       // scene-order key it is listed under while active and enabled
    uint64_t liveMask_ = 0;      // bit n: belongs on the world's live list n
    uint32_t index_ = 0;         // place among its object's components
    uint8_t liveListsSeen_ = 0;  // the world's first lists that liveMask_ accounts for
    bool enabled_ = true;
    bool created_ = false;    // OnCreate has run
    bool activated_ = false;  // between OnActivate and OnDeactivate
    bool isBehaviour_ = false;
};

}  // namespace dw
