// What the GL renderer needs from the window that owns its context: the drawable size and a present call.
#pragma once

namespace dw {

class GlSurface {
public:
    virtual ~GlSurface() = default;
    virtual void DrawableSize(int& width, int& height) const = 0;
    // Shows the default framebuffer (swaps buffers).
    virtual void Present() = 0;
};

}  // namespace dw
