// The pause panel's menu button: leaves the match for the main menu.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

// The load happens at once (no loading screen). When the build has no menu scene the press is logged
// and the match stays paused, so the player is never left on an empty scene.
class PauseMenuButton : public Behaviour {
public:
    static constexpr int kMenuScene = 2;

    void Menu();
};

}  // namespace dw
