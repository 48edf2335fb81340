// Loading the main menu from the pause panel.
#include "content/hud/PauseMenuButton.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace dw {

void PauseMenuButton::Menu() {
    if (!world().HasScene(kMenuScene)) {
        Log::Warn("the main menu (scene %d) is not in this build; the match stays paused", kMenuScene);
        return;
    }
    Time::SetTimeScale(1.0f);  // the menu runs at normal speed
    world().LoadScene(kMenuScene);
}

}  // namespace dw
