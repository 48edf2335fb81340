// Scene-wide look: flat ambient light from the sky colour and distance fog. Scene builders set these.
#pragma once

#include "platform/core/Color.h"

namespace dw {

struct RenderSettings {
    static inline Color ambientLight{0.45f, 0.5f, 0.6f, 1.0f};  // flat ambient (the sky colour)
    static inline bool fog = true;
    static inline Color fogColor{0.62f, 0.74f, 0.88f, 1.0f};
    static inline float fogStartDistance = 40.0f;  // world units from the camera
    static inline float fogEndDistance = 140.0f;

    // Back to the values above (scene builders call this first so scenes do not inherit each other's look).
    static void Reset();
};

}  // namespace dw
