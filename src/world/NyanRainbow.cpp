/*
 * Each frame the parent's pose is copied here with its angles wrapped before the pitch offset;
 * without a parent nothing is written.
 */
#include "world/NyanRainbow.h"

#include <cmath>

namespace dw {

namespace {

float Wrap360(float degrees) {
    const float w = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -30 stays -30 and becomes 330.
    return w < 0.0f ? w + 360.0f : w;
}

}  // namespace

void NyanRainbow::OnFrame() {
    const Transform* p = parent.Get();
    if (!p) return;
    const Vec3 e = p->EulerAngles();
    transform().SetPositionAndRotation(p->Position(),
                                       EulerToQuat({Wrap360(e.x) + 90.0f, Wrap360(e.y), Wrap360(e.z)}));
}

}  // namespace dw
