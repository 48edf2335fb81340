// The menu camera's moves: eases between the home, the hero-shop and the launch poses by the bools
// "Zoom" and "Play" of the animation controller on the same object.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace dw {

class MenuCameraRig : public Behaviour {
public:
    Vec3 homePosition{0, 1.6f, -5.0f}, zoomPosition{0.4f, 1.25f, -3.7f}, playPosition{0, 1.0f, 2.0f};
    Vec3 lookAt{0, 0.9f, 0};
    float rate = 3.0f;  // easing per second

    void OnFrame() override;
};

}  // namespace dw
