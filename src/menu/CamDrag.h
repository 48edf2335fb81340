// Pans its object with a one-finger drag (eased).
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class CamDrag : public Behaviour {
public:
    void OnFrame() override;
};

}  // namespace dw
