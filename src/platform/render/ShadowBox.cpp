// Rays over the view are cut by the ground band and the shadow distance; the light-space box around
// the cut points is squared, rounded up to whole metres and moved by whole texels, so its edges do not
// crawl as the camera follows the hero.
#include "platform/render/ShadowBox.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace dw {

namespace {
// Adds where the ray from `origin` along `dir` (unit) enters and leaves the band, up to `far` metres;
// the point at `far` when the ray stays in the band that long.
int CutByBand(const Vec3& origin, const Vec3& dir, float nearD, float far, float low, float high, Vec3* out) {
    float t0 = nearD, t1 = far;
    if (std::fabs(dir.y) < 1e-6f) {
        if (origin.y < low || origin.y > high) return 0;
    } else {
        float a = (low - origin.y) / dir.y, b = (high - origin.y) / dir.y;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 > t1) return 0;
    out[0] = origin + dir * t0;
    out[1] = origin + dir * t1;
    return 2;
}
}  // namespace

Mat4 ShadowBox::Fit(const Camera& view, float aspect, const Vec3& sunDir, float groundY, float distance,
                    float casterReach, int mapSize, float* texelSize) {
    const Region r = FitRegion(view, aspect, sunDir, groundY, distance, casterReach, mapSize);
    if (texelSize) *texelSize = r.texel;
    return Matrix(r);
}

Mat4 ShadowBox::Matrix(const Region& r) {
    return glm::orthoLH_NO(r.cx - r.half, r.cx + r.half, r.cy - r.half, r.cy + r.half, r.minZ, r.maxZ) *
           r.lightView;
}

bool ShadowBox::Covers(const Region& held, const Region& needed, float maxLooseness) {
    return held.lightView == needed.lightView && held.half <= needed.half * maxLooseness &&
           needed.cx - needed.half >= held.cx - held.half && needed.cx + needed.half <= held.cx + held.half &&
           needed.cy - needed.half >= held.cy - held.half && needed.cy + needed.half <= held.cy + held.half &&
           needed.minZ >= held.minZ && needed.maxZ <= held.maxZ;
}

ShadowBox::Region ShadowBox::FitRegion(const Camera& view, float aspect, const Vec3& sunDirIn, float groundY,
                                       float distance, float casterReach, int mapSize, float slack) {
    const Vec3 sunDir = glm::normalize(sunDirIn);
    const Vec3 up = std::fabs(sunDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 lightView = glm::lookAtLH(Vec3(0), sunDir, up);

    const Vec3 camPos = view.transform().Position();
    const Quat camRot = view.transform().Rotation();
    const float far = std::max(std::min(distance, view.farClip), view.nearClip + 0.01f);
    // Rays on a grid over the screen: the distance cuts the band in an arc, which the corner rays
    // alone would miss. Adjacent rays are a few degrees apart, so the arc bulges less than the margin.
    constexpr int kRays = 9;
    Vec3 points[kRays * kRays * 2];
    int count = 0;
    const float tanHalf = std::tan(view.fieldOfView * kDegToRad * 0.5f);
    for (int iy = 0; iy < kRays; ++iy) {
        for (int ix = 0; ix < kRays; ++ix) {
            const float sx = -1.0f + 2.0f * static_cast<float>(ix) / (kRays - 1);
            const float sy = -1.0f + 2.0f * static_cast<float>(iy) / (kRays - 1);
            Vec3 origin, dir;
            if (view.orthographic) {
                origin = camPos +
                         camRot * Vec3(sx * view.orthographicSize * aspect, sy * view.orthographicSize, 0);
                dir = camRot * kForward;
            } else {
                origin = camPos;
                dir = glm::normalize(camRot * Vec3(sx * tanHalf * aspect, sy * tanHalf, 1.0f));
            }
            count +=
                CutByBand(origin, dir, view.nearClip, far, groundY, groundY + kBandHeight, points + count);
        }
    }
    // Nothing of the band in view (looking at the sky): a small box around the camera.
    if (count == 0) points[count++] = camPos;
    if (count == 1) points[count++] = camPos + Vec3(1.0f);

    Vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < count; ++i) {
        const Vec3 p = Vec3(lightView * Vec4(points[i], 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Square, whole metres: the texel size changes only when the view turns or zooms.
    constexpr float kMargin = 0.5f;  // metres on every side
    const float need = std::max({hi.x - lo.x, hi.y - lo.y, 1.0f}) + 2.0f * kMargin;
    const float grow = std::max(slack, 0.0f) * need;
    const float side = std::ceil(need + 2.0f * grow);
    Region r;
    r.lightView = lightView;
    r.texel = side / static_cast<float>(std::max(mapSize, 1));
    r.cx = std::floor((lo.x + hi.x) * 0.5f / r.texel) * r.texel;
    r.cy = std::floor((lo.y + hi.y) * 0.5f / r.texel) * r.texel;
    r.half = side * 0.5f;
    r.minZ = lo.z - casterReach - grow;
    r.maxZ = hi.z + 1.0f + grow;
    return r;
}

}  // namespace dw
