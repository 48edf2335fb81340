#include "platform/backend/sdl/SdlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/EngineSystems.h"
#include "platform/app/WindowSize.h"
#include "platform/backend/gl/GlRenderSystem.h"
#include "platform/backend/openal/OpenALAudioDevice.h"
#include "platform/backend/sdl/SdlEventHub.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace dw {

namespace {
// The window icon, drawn here: a green zombie face on a blood-red disc.
SDL_Surface* MakeIcon() {
    constexpr int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                        fy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(fx * fx + fy * fy);
            uint8_t c[4] = {0, 0, 0, 0};
            auto set = [&](int R, int G, int B) {
                c[0] = (uint8_t)R, c[1] = (uint8_t)G, c[2] = (uint8_t)B, c[3] = 255;
            };
            if (r < 0.98f) set(150, 20, 24);
            const bool head = std::fabs(fx) < 0.52f && fy > -0.62f && fy < 0.6f;
            if (head) set(112, 196, 72);
            const bool eyeL = std::hypot(fx + 0.24f, fy + 0.12f) < 0.13f,
                       eyeR = std::hypot(fx - 0.24f, fy + 0.16f) < 0.1f;
            if (head && (eyeL || eyeR)) set(245, 240, 120);
            if (head && fy > 0.26f && fy < 0.4f && std::fabs(fx) < 0.32f && (x / 5) % 2 == 0) set(30, 24, 24);
            uint8_t* p = px + y * s->pitch + x * 4;
            for (int k = 0; k < 4; ++k) p[k] = c[k];
        }
    }
    return s;
}
}  // namespace

SdlBackend::~SdlBackend() {
    Application::SetResolutionHandler(nullptr);
    Application::SetDisplay(0, 0);
    Application::SetVsyncHandler(nullptr);
    if (inputListener_ >= 0) SdlEventHub::RemoveListener(inputListener_);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Close the gamepad before SDL goes away.
    input_.reset();
    // The backend owns SDL for the process: a full shutdown also closes the desktop-bus connection.
    SDL_Quit();
}

bool SdlBackend::Open(const Options& options, std::string& error) {
    const char* askedDriver = std::getenv("SDL_VIDEODRIVER");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "none";
    // A driver that shows nothing (the display could not be reached) is used only when asked for.
    if ((driverName == "offscreen" || driverName == "dummy") && !(askedDriver && *askedDriver)) {
        error = "the display cannot be reached (only the invisible '" + driverName +
                "' video driver started); check DISPLAY, or set SDL_VIDEODRIVER=" + driverName +
                " to run without showing anything";
        return false;
    }
    Log::Info("video driver: %s", driverName.c_str());
    int width = options.width, height = options.height;
    SDL_Rect usable{};
    if (!options.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        WindowSize::Fit(width, height, usable.w, usable.h))
        Log::Info("window size %dx%d does not fit the display's usable %dx%d; using %dx%d", options.width,
                  options.height, usable.w, usable.h, width, height);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Plain frames are drawn straight into the window (depth needed); anti-aliased or blurred ones
    // offscreen and copied in, so the window needs no multisampling of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow("Deadwave", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers less than version 3.3";
        return false;
    }
    // The driver's limits: frames are drawn into textures and render buffers of the drawable's size.
    GLint maxTexture = 0, maxRenderbuffer = 0, maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    int limitW = maxTexture, limitH = maxTexture;
    for (int limit : {maxRenderbuffer, maxViewport[0]})
        if (limit > 0 && (limitW <= 0 || limit < limitW)) limitW = limit;
    for (int limit : {maxRenderbuffer, maxViewport[1]})
        if (limit > 0 && (limitH <= 0 || limit < limitH)) limitH = limit;
    int drawW = 0, drawH = 0;
    SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
    if (!options.fullscreen && WindowSize::Fit(drawW, drawH, limitW, limitH)) {
        int winW = 0, winH = 0;
        SDL_GetWindowSize(window_, &winW, &winH);
        WindowSize::Fit(winW, winH, limitW, limitH);
        SDL_SetWindowSize(window_, winW, winH);
        Log::Info("window size exceeds the graphics driver's %dx%d; using %dx%d", limitW, limitH, winW, winH);
    }
    vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    if (SDL_Surface* icon = MakeIcon()) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    Application::SetResolutionHandler([this](int w, int h, bool fs) { ApplyResolution(w, h, fs); });
    // The stored setting turns vsync on or off at once; `--no-vsync` keeps it off.
    const bool allowVsync = options.vsync;
    Application::SetVsyncHandler([this, allowVsync](bool on) {
        const bool want = on && allowVsync;
        vsync_ = want && SDL_GL_SetSwapInterval(1) == 0;
        if (!want) SDL_GL_SetSwapInterval(0);
        Log::Info("vsync %s", vsync_ ? "on" : "off");
    });
    UpdateScreen();
    Log::Info("window: %s, OpenGL %s, vsync %s", glGetString(GL_RENDERER), glGetString(GL_VERSION),
              vsync_ ? "on" : "off");
    return true;
}

void SdlBackend::InstallSystems(World& world) {
    EngineSystems::InstallCommon(world);
    input_ = std::make_unique<SdlInputTranslator>(world.GetSystem<InputSystem>());
    inputListener_ = SdlEventHub::AddListener([this](const SDL_Event& e) {
        if (input_) input_->Translate(e);
    });
    UpdateScreen();
    auto gl = std::make_unique<GlRenderSystem>(world, *this);
    std::string error;
    if (gl->Initialise(error)) {
        renderer_ = world.AddSystem(std::move(gl));
    } else {
        // Without the programs nothing can be drawn, but visibility and particles still run.
        Log::Error("renderer: %s", error.c_str());
        world.AddSystem(std::make_unique<RenderSystem>(world));
    }
    world.AddSystem(CreateOpenALAudioSystem(world));
}

bool SdlBackend::PumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateScreen();
        SdlEventHub::Dispatch(e);
    }
    return open;
}

float SdlBackend::NextFrameTime(const World& world) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const int rate = world.clock().targetFrameRate;
    if (!vsync_ && rate > 0 && frameStart_ != 0) {
        // Sleep most of the wait, then spin the last millisecond for an even pace.
        const double target = static_cast<double>(frameStart_) + freq / rate;
        for (;;) {
            const double left = (target - static_cast<double>(SDL_GetPerformanceCounter())) / freq;
            if (left <= 0.0) break;
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt =
        lastCounter_ ? static_cast<float>(static_cast<double>(now - lastCounter_) / freq) : 1.0f / 60.0f;
    lastCounter_ = now;
    frameStart_ = now;
    return dt;
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    return renderer_ && renderer_->SaveLastFrame(path);
}

void SdlBackend::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlBackend::Present() {
    SDL_GL_SwapWindow(window_);
}

void SdlBackend::ApplyResolution(int width, int height, bool fullScreen) {
    // Full screen keeps the desktop's mode (no mode switch on a desktop) and draws the game at the width
    // asked, scaled up to fill the display; windowed takes the size asked.
    if (fullScreen) {
        fullScreenWidth_ = width;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        fullScreenWidth_ = 0;
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, width, height);
    }
    UpdateScreen();
    Log::Info("resolution %dx%d %s, drawn at %dx%d", width, height, fullScreen ? "full screen" : "windowed",
              Application::ScreenWidth(), Application::ScreenHeight());
}

void SdlBackend::RenderSize(int& width, int& height) const {
    DrawableSize(width, height);
    const bool fs = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!fs || fullScreenWidth_ <= 0 || fullScreenWidth_ >= width || width <= 0 || height <= 0) return;
    // The display's shape is kept whatever the shape asked: the picture fills the screen undistorted.
    const long h = (static_cast<long>(fullScreenWidth_) * height + width / 2) / width;
    width = fullScreenWidth_;
    height = static_cast<int>(std::max(h, 1L));
}

void SdlBackend::UpdateScreen() {
    int w = 0, h = 0;
    RenderSize(w, h);
    const bool fs = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (w > 0 && h > 0) Application::SetScreen(w, h, fs);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0)
        Application::SetDisplay(mode.w, mode.h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions arrive in window units; the game works in pixels of the size it draws at.
    if (input_ && ww > 0 && wh > 0)
        input_->SetPixelScale(static_cast<float>(w) / ww, static_cast<float>(h) / wh);
}

}  // namespace dw
