// The offscreen images one frame is drawn into: an optional multisampled scene buffer, the resolved colour
// image (where the UI lands and screenshots are read), and two half-size images for the blur.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace dw {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget() { Release(); }
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates the images when the size or sample count changed. False when the driver refuses.
    bool Ensure(int width, int height, int samples);
    // Stands for the window's own framebuffer: nothing allocated, nothing to resolve.
    void WrapWindow(int width, int height);
    void Release();

    // Where cameras draw: the multisampled buffer, or the resolved one directly without anti-aliasing.
    void BindScene() const;
    // Multisampled pixels into the resolved image (nothing to do without anti-aliasing).
    void Resolve() const;
    void BindResolved() const;
    // Reads the resolved image, top row first, RGBA8.
    void ReadPixels(std::vector<uint8_t>& out) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }
    GLuint ResolvedFbo() const { return resolvedFbo_; }
    GLuint ResolvedTexture() const { return resolvedColor_; }
    GLuint BlurFbo(int i) const { return blurFbo_[i]; }
    GLuint BlurTexture(int i) const { return blurColor_[i]; }
    int BlurWidth() const { return width_ / 2 > 0 ? width_ / 2 : 1; }
    int BlurHeight() const { return height_ / 2 > 0 ? height_ / 2 : 1; }

private:
    int width_ = 0, height_ = 0, samples_ = -1;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    GLuint resolvedFbo_ = 0, resolvedColor_ = 0, resolvedDepth_ = 0;
    GLuint blurFbo_[2] = {0, 0}, blurColor_[2] = {0, 0};
};

}  // namespace dw
