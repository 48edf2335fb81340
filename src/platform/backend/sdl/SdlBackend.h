// The windowed backend: an SDL2 window with an OpenGL 3.3 core context, the GL renderer, frame pacing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/app/PlatformBackend.h"
#include "platform/backend/gl/GlSurface.h"
#include "platform/backend/sdl/SdlInputTranslator.h"

namespace dw {

class GlRenderSystem;

class SdlBackend : public PlatformBackend, public GlSurface {
public:
    SdlBackend() = default;
    ~SdlBackend() override;
    const char* Name() const override { return "sdl-gl"; }
    bool IsHeadless() const override { return false; }
    bool Open(const Options& options, std::string& error) override;
    void InstallSystems(World& world) override;
    bool PumpEvents() override;
    float NextFrameTime(const World& world) override;
    bool SaveScreenshot(const std::string& path) override;

    void DrawableSize(int& width, int& height) const override;
    void RenderSize(int& width, int& height) const override;
    void Present() override;

    // The renderer installed by InstallSystems (nullptr before).
    GlRenderSystem* Renderer() const { return renderer_; }
    bool VsyncActive() const { return vsync_; }

private:
    void ApplyResolution(int width, int height, bool fullScreen);
    void UpdateScreen();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlRenderSystem* renderer_ = nullptr;
    std::unique_ptr<SdlInputTranslator> input_;
    int inputListener_ = -1;
    bool vsync_ = false;
    int fullScreenWidth_ = 0;  // the width asked for full screen (0: the display's own)
    uint64_t lastCounter_ = 0;
    uint64_t frameStart_ = 0;
};

}  // namespace dw
