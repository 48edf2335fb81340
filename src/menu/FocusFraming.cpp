// The weapon shop's focus framing: free-rectangle cuts and a bisection for the camera pose.
#include "menu/FocusFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace dw {

namespace {

bool Overlaps(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Box corners in the camera's frame (camera at the origin of its own axes, before its move).
using Corners = std::array<Vec3, 8>;

// Centres the corners' projection on `centre` along one axis (0 = x, 1 = y) by moving the camera
// along it, and returns the camera coordinate and the projection's span [lo, hi].
float CentreAxis(const Corners& q, int axis, float camZ, float scale, float centre, float& lo, float& hi) {
    // Each corner's projection falls as the camera moves toward +axis: bisection on the middle.
    float a = 1e30f, b = -1e30f, far = 0.0f;
    for (const Vec3& c : q) {
        a = std::min(a, c[axis]);
        b = std::max(b, c[axis]);
        far = std::max(far, c.z - camZ);
    }
    // Far enough either way that every corner projects beyond the screen's edge.
    const float reach = (b - a) + 2.0f * far * scale + 1.0f;
    a -= reach;
    b += reach;
    auto span = [&](float p, float& l, float& h) {
        l = 1e30f;
        h = -1e30f;
        for (const Vec3& c : q) {
            const float v = (c[axis] - p) / ((c.z - camZ) * scale);
            l = std::min(l, v);
            h = std::max(h, v);
        }
    };
    for (int i = 0; i < 60; ++i) {
        const float m = 0.5f * (a + b);
        float l = 0, h = 0;
        span(m, l, h);
        if (0.5f * (l + h) > centre) {
            a = m;
        } else {
            b = m;
        }
    }
    const float p = 0.5f * (a + b);
    span(p, lo, hi);
    return p;
}

}  // namespace

UiRect FocusFraming::FreeRect(const UiRect& screen, std::span<const UiRect> obstacles) {
    UiRect free = screen;
    for (const UiRect& o : obstacles) {
        if (!Overlaps(free, o)) continue;
        const std::array<UiRect, 4> keep = {
            UiRect{free.min, {free.max.x, o.min.y}},  // above
            UiRect{{free.min.x, o.max.y}, free.max},  // below
            UiRect{free.min, {o.min.x, free.max.y}},  // left
            UiRect{{o.max.x, free.min.y}, free.max},  // right
        };
        const UiRect* best = &keep[0];
        for (const UiRect& k : keep)
            if (k.Area() > best->Area()) best = &k;
        free = *best;
    }
    return free;
}

UiRect FocusFraming::RestScreenRect(const RectTransform& rt, int screenWidth, int screenHeight) {
    const GameObject* parent = rt.gameObject().Parent();
    const Canvas* canvas = parent ? parent->GetComponent<Canvas>() : nullptr;
    if (!canvas || canvas->renderMode != CanvasRenderMode::ScreenSpace) return rt.ScreenRect();
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    const float s = canvas->ComputeScale(screenWidth, screenHeight);
    UiRect own;
    Vec2 pivot;
    rt.ComputeRect({{0, 0}, {w / s, h / s}}, own, pivot);
    // Canvas units have y growing upward from the bottom edge.
    return {{(pivot.x + own.min.x) * s, h - (pivot.y + own.max.y) * s},
            {(pivot.x + own.max.x) * s, h - (pivot.y + own.min.y) * s}};
}

Vec3 FocusFraming::FitCamera(const Bounds& box, const Quat& rotation, float fovDegrees, Vec2 screen,
                             const UiRect& free, float nearest, float nearClip) {
    const float w = std::max(screen.x, 1.0f), h = std::max(screen.y, 1.0f);
    const float tanHalf = std::tan(std::clamp(fovDegrees, 1.0f, 170.0f) * kDegToRad * 0.5f);
    const float aspect = w / h;
    // The free rectangle in normalised device units (x right, y up).
    const float u0 = 2.0f * free.min.x / w - 1.0f, u1 = 2.0f * free.max.x / w - 1.0f;
    const float v0 = 1.0f - 2.0f * free.max.y / h, v1 = 1.0f - 2.0f * free.min.y / h;
    const Quat back = glm::inverse(rotation);
    Corners q;
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        q[static_cast<size_t>(i)] = back * (box.center + box.extents * sign);
    }
    const Vec3 centre = back * box.center;
    float depthReach = 0.0f;  // how far the corners lie in front of and behind the centre
    for (const Vec3& c : q) depthReach = std::max(depthReach, std::fabs(c.z - centre.z));
    const float closest = depthReach + std::max(nearClip, 0.0f) + 1e-3f;

    Vec3 cam{0, 0, 0};
    // Whether the box fits at distance d once centred; leaves the centred camera in `cam`.
    auto fits = [&](float d) {
        cam.z = centre.z - d;
        float xl = 0, xh = 0, yl = 0, yh = 0;
        cam.x = CentreAxis(q, 0, cam.z, tanHalf * aspect, 0.5f * (u0 + u1), xl, xh);
        cam.y = CentreAxis(q, 1, cam.z, tanHalf, 0.5f * (v0 + v1), yl, yh);
        return xl >= u0 && xh <= u1 && yl >= v0 && yh <= v1;
    };
    float lo = std::max(std::isfinite(nearest) ? nearest : closest, closest);
    if (!(u1 > u0 && v1 > v0) || fits(lo)) {
        if (!(u1 > u0 && v1 > v0)) fits(lo);  // no free room: centre at the nearest distance
        return rotation * cam;
    }
    float hi = lo * 2.0f;
    for (int i = 0; i < 24 && !fits(hi); ++i) {
        lo = hi;
        hi *= 2.0f;
    }
    for (int i = 0; i < 40; ++i) {
        const float m = 0.5f * (lo + hi);
        if (fits(m)) {
            hi = m;
        } else {
            lo = m;
        }
    }
    fits(hi);
    return rotation * cam;
}

}  // namespace dw
