// Global quality switches the settings menu changes at run time.
#pragma once

namespace dw {

struct QualitySettings {
    static inline bool shadows = true;           // false: no shadow map at all, whatever the lights ask
    static inline int antiAliasing = 0;          // multisample count: 0 (off) or 2; other values are clamped
    static inline float shadowDistance = 40.0f;  // shadows are drawn this far from the main camera
    static inline int shadowMapSize = 1024;      // texels per side
};

}  // namespace dw
