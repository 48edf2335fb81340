// What the GL renderer needs from the window that owns its context: the drawable size, the size the game
// draws its world at, and a present call.
#pragma once

namespace dw {

class GlSurface {
public:
    virtual ~GlSurface() = default;
    virtual void DrawableSize(int& width, int& height) const = 0;
    // The size the world is drawn at and the UI laid out in: the drawable size, or smaller when a full
    // screen resolution below the display's was asked for (the picture is then scaled up to fill it).
    virtual void RenderSize(int& width, int& height) const { DrawableSize(width, height); }
    // Shows the default framebuffer (swaps buffers).
    virtual void Present() = 0;
};

}  // namespace dw
