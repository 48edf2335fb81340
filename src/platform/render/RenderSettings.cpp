/*
 * Puts the shared static look back to defaults that must match the header's initialisers.
 */
#include "platform/render/RenderSettings.h"

namespace dw {

void RenderSettings::Reset() {
    ambientLight = {0.45f, 0.5f, 0.6f, 1.0f};
    fog = true;
    fogColor = {0.62f, 0.74f, 0.88f, 1.0f};
    fogStartDistance = 40.0f;
    fogEndDistance = 140.0f;
}

}  // namespace dw
