// Full-screen blur on the camera it sits on (the pause screen's blurred view); enable or disable it.
#pragma once

#include "platform/core/Component.h"

namespace dw {

class CameraBlur : public Component {
public:
    float radius = 2.0f;  // blur spread in pixels of the half-size image
    int iterations = 2;   // more passes, softer image
};

}  // namespace dw
