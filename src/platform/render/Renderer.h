// Base of everything drawn: visibility state and world bounds, shared by mesh, sprite and particle renderers.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

namespace dw {

class Renderer : public Component {
public:
    // World-space bounds used by the visibility test and culling.
    virtual Bounds WorldBounds() const = 0;
    // Set by the visibility pass: inside the frustum of at least one enabled camera this frame.
    bool IsVisible() const { return isVisible; }

    // A renderer that stops being active is no longer seen by anything.
    void OnDeactivate() override { isVisible = false; }

    bool castShadows = true;
    bool isVisible = false;  // written by the visibility pass only
};

}  // namespace dw
