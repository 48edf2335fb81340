// The animation volume: travels with the hero and animates the zombies and dogs inside it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class Transform;

// Entering the volume switches the animator on the entering object on, leaving switches it off.
// The zombies' own visibility switching acts on the same animator; whichever came last holds.
class lol : public Behaviour {
public:
    Ref<Transform> player;  // the hero (tag "Player")

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    static void Switch(Collider& other, bool on);
};

}  // namespace dw
