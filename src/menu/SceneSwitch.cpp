// The instant scene switch.
#include "menu/SceneSwitch.h"

#include "platform/core/World.h"

namespace dw {

void SceneSwitch::SwitchScene(int sceneId) {
    world().LoadScene(sceneId);
}

}  // namespace dw
