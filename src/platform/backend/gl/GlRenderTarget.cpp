/*
 * Allocates, binds and frees the GL objects a frame is drawn into, and reads the finished image
 * back. A frame goes from BindScene through Resolve to BindResolved or ReadPixels; without a
 * multisampled buffer the scene lands in the resolved image at once and Resolve does nothing.
 * Object name 0 means "not there", so after WrapWindow the same bind calls reach framebuffer 0,
 * the window. Everything here, the destructor's Release included, needs the GL context current.
 */
#include "platform/backend/gl/GlRenderTarget.h"

#include <cstring>

namespace dw {

namespace {
GLuint MakeColorTexture(int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps: without this line
    // the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Blur taps reach past the image edge; clamping keeps them from fetching the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}
}  // namespace

bool GlRenderTarget::Ensure(int width, int height, int samples) {
    // Release leaves samples_ at -1, so a request with 0 or more samples never matches a released
    // target.
    if (width == width_ && height == height_ && samples == samples_) return true;
    Release();
    // Set before any allocation, because BlurWidth and BlurHeight below derive from these members.
    width_ = width;
    height_ = height;
    samples_ = samples;

    glGenFramebuffers(1, &resolvedFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFbo_);
    resolvedColor_ = MakeColorTexture(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolvedColor_, 0);
    // Needed when samples is 0 or 1, as the scene is then depth-tested in this framebuffer.
    glGenRenderbuffers(1, &resolvedDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolvedDepth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (samples > 1) {
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    // Half size rounds down but stays at least 1: 1281 x 721 gives 640 x 360.
    for (int i = 0; i < 2; ++i) {
        glGenFramebuffers(1, &blurFbo_[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, blurFbo_[i]);
        blurColor_[i] = MakeColorTexture(BlurWidth(), BlurHeight());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blurColor_[i], 0);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Release also resets the size, so the next Ensure tries again instead of returning early.
    if (!ok) Release();
    return ok;
}

void GlRenderTarget::WrapWindow(int width, int height) {
    Release();
    width_ = width;
    height_ = height;
    samples_ = 0;
}

void GlRenderTarget::Release() {
    if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
    if (resolvedFbo_) glDeleteFramebuffers(1, &resolvedFbo_);
    if (resolvedColor_) glDeleteTextures(1, &resolvedColor_);
    if (resolvedDepth_) glDeleteRenderbuffers(1, &resolvedDepth_);
    for (int i = 0; i < 2; ++i) {
        if (blurFbo_[i]) glDeleteFramebuffers(1, &blurFbo_[i]);
        if (blurColor_[i]) glDeleteTextures(1, &blurColor_[i]);
        blurFbo_[i] = blurColor_[i] = 0;
    }
    // Zeroed names make a second Release harmless and steer BindScene and Resolve.
    msFbo_ = msColor_ = msDepth_ = resolvedFbo_ = resolvedColor_ = resolvedDepth_ = 0;
    width_ = height_ = 0;
    samples_ = -1;
}

void GlRenderTarget::BindScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : resolvedFbo_);
    glViewport(0, 0, width_, height_);
}

void GlRenderTarget::Resolve() const {
    if (!msFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFbo_);
    // Colour only: depth stays in the multisampled buffer. Read and draw bindings differ
    // afterwards, so bind a target before drawing on.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlRenderTarget::BindResolved() const {
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFbo_);
    glViewport(0, 0, width_, height_);
}

void GlRenderTarget::ReadPixels(std::vector<uint8_t>& out) const {
    const size_t row = static_cast<size_t>(width_) * 4;
    out.resize(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFbo_);
    // Rows must be packed tightly to fit the buffer; an alignment of 8 would pad a 3-pixel row
    // from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL rows start at the bottom; images start at the top.
    std::vector<uint8_t> tmp(row);
    // With 5 rows this swaps 0 with 4 and 1 with 3; row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = out.data() + static_cast<size_t>(y) * row;
        uint8_t* b = out.data() + static_cast<size_t>(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Byte 3 of each pixel is alpha; blending may have left it below 255, which would make the
    // image translucent.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
}

}  // namespace dw
