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

    // A box in the light's space: its view, its square's centre and half side, its depth range.
    struct Region {
        Mat4 lightView{1.0f};
        float cx = 0, cy = 0, half = 0;
        float minZ = 0, maxZ = 0;
        float texel = 0;  // metres per shadow texel
    };
    // The box Fit makes, grown by `slack` of its side on every side (and in depth), so a camera that
    // moves a little stays inside it and the map of what stands still can be kept.
    static Region FitRegion(const Camera& view, float aspect, const Vec3& sunDir, float groundY,
                            float distance, float casterReach, int mapSize, float slack = 0.0f);
    static Mat4 Matrix(const Region& r);
    // True when `held` still serves a view that needs `needed`: the same light, all of `needed` inside
    // it, and its side no more than `maxLooseness` times the needed side (a view zoomed in gets a
    // tighter box and sharper shadows).
    static bool Covers(const Region& held, const Region& needed, float maxLooseness);
};

}  // namespace dw
