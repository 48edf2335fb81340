// Lets a rebindable action's key or pad button press an on-screen button (the HUD's reload).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/input/InputBindings.h"

namespace dw {

// On the object of a Button: the action going down clicks it, while the button is shown and
// interactable (a hidden HUD, as while paused, takes no keys).
class ActionButton : public Behaviour {
public:
    InputAction action = InputAction::Reload;

    void OnFrame() override;
};

}  // namespace dw
