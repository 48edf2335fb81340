// Counters of the last rendered frame, for benchmarks and the run report.
#pragma once

namespace dw {

struct RenderStats {
    int cameras = 0;           // cameras drawn
    int renderers = 0;         // active renderers seen by the visibility pass
    int visibleRenderers = 0;  // inside at least one camera
    int drawCalls = 0;         // every draw call of the frame, shadow pass and UI included
    int shadowDrawCalls = 0;
    int instances = 0;   // mesh instances drawn (all cameras and the shadow pass)
    long triangles = 0;  // mesh triangles drawn (all cameras and the shadow pass)
    int particles = 0;   // live particles simulated
};

}  // namespace dw
