// Schedules the hand-over from the intro to the boot scene.
#include "menu/introSkipper.h"

#include "platform/core/World.h"

namespace dw {

void introSkipper::OnFirstFrame() {
    Invoke(&introSkipper::Skip, delay);
}

void introSkipper::Skip() {
    world().LoadScene(kBootScene);
}

}  // namespace dw
