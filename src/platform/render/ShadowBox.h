// The sun's shadow box fitted to what the main camera sees: the part of the view within the shadow
// distance where figures stand (the band above the ground), seen from the sun, snapped to whole texels.
#pragma once

#include "platform/core/Math.h"

namespace dw {

class Camera;

class ShadowBox {
public:
    // How far above the lowest receiver in view the band of receivers that matter reaches (metres):
    // the ground and everything on it up to a tall figure's head.
    static constexpr float kBandHeight = 6.0f;

    // Light view-projection (OpenGL clip conventions) of a box holding every point the camera sees
    // closer than `distance` between heights `groundY` and `groundY + kBandHeight`, extended toward
    // the sun by `casterReach` so
    // casters above the band still cast into it. `sunDir` points from the sun into the scene.
    // `texelSize` receives the size of one shadow texel in metres.
    static Mat4 Fit(const Camera& view, float aspect, const Vec3& sunDir, float groundY, float distance,
                    float casterReach, int mapSize, float* texelSize = nullptr);
};

}  // namespace dw
