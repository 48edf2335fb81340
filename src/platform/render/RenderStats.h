// Counters of the last rendered frame, for benchmarks and the run report.
#pragma once

namespace dw {

struct RenderStats {
    int cameras = 0;           // cameras drawn
    int renderers = 0;         // active renderers seen by the visibility pass
    int visibleRenderers = 0;  // inside at least one camera
    int drawCalls = 0;         // every draw call of the frame, shadow pass and UI included
    int shadowDrawCalls = 0;   // depth of the sun's shadow casters
    int meshDrawCalls = 0;     // lit and unlit meshes of every camera
    int quadDrawCalls = 0;     // sprites and particles
    int uiDrawCalls = 0;       // the screen-space UI
    int postDrawCalls = 0;     // full-screen passes (blur)
    int instances = 0;         // mesh instances drawn (all cameras and the shadow pass)
    long triangles = 0;  // triangles drawn by every draw call of the frame (shadow pass and UI included)
    int particles = 0;   // live particles simulated
    // Times the shadow map of the casters standing still was drawn again (since the renderer started):
    // the view left its held box, or a caster started or stopped standing.
    long standingShadowRedraws = 0;
};

}  // namespace dw
