// Where the renderer gets the frame's UI: implemented by the UI system (an EngineSystem that also derives
// from this) and found with world.GetSystem<UiDrawSource>(); its batch is drawn after every camera.
#pragma once

#include "platform/render/UiBatch.h"

namespace dw {

class UiDrawSource {
public:
    virtual ~UiDrawSource() = default;
    // Filled in EngineSystem::PrepareDraw of the same frame; read in Render.
    virtual const UiBatch& Batch() const = 0;
};

}  // namespace dw
