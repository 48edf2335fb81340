// The intro scene's timer: scene 1 loads `delay` seconds after the first frame.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class introSkipper : public Behaviour {
public:
    float delay = 3.0f;  // seconds before scene 1 is loaded

    static constexpr int kBootScene = 1;

    void OnFirstFrame() override;
    void Skip();
};

}  // namespace dw
