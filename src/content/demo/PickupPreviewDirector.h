// Drops every kind of pickup around the hero on the first frame of the pickup preview.
#pragma once

#include "platform/core/Behaviour.h"

namespace dw {

class PickupPreviewDirector : public Behaviour {
public:
    void OnFirstFrame() override;
};

}  // namespace dw
