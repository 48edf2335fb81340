// Marks the own root object to survive scene loads.
#include "content/menu/KeepAcrossScenes.h"

#include "platform/core/World.h"

namespace dw {

void KeepAcrossScenes::OnCreate() {
    world().DontDestroyOnLoad(&gameObject());
}

}  // namespace dw
