// The results panel's two buttons: play the last map again, or go back to the main menu.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace dw {

class UIControl;

// Scenes load behind the results scene's loading screen (`loading`; without one, at once). A target
// the build lacks is logged and the results screen stays, so a press never leaves the player on an
// empty scene.
class ResultsSceneButtons : public Behaviour {
public:
    static constexpr int kMenuScene = 2;

    Ref<UIControl> loading;

    // Loads the map whose build index the progress record holds.
    void Replay();
    void Menu();

private:
    void Load(int buildIndex, const char* what);
};

}  // namespace dw
