// Switches scenes at once, without a loading screen; bound to buttons.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class SceneSwitch : public Behaviour {
public:
    void SwitchScene(int sceneId);
};

}  // namespace dw
