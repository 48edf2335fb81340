// What the program loop needs from a backend: a window and devices, or nothing at all (headless).
#pragma once

#include <memory>
#include <string>

#include "platform/app/Options.h"

namespace dw {

class World;

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    virtual const char* Name() const = 0;
    virtual bool IsHeadless() const = 0;
    // Opens the window and devices; false with a message when that is impossible.
    virtual bool Open(const Options& options, std::string& error) = 0;
    // Adds the engine systems this backend drives (renderer, audio output, input source...).
    virtual void InstallSystems(World& world) = 0;
    // Pumps the event queue; false when the user closed the window.
    virtual bool PumpEvents() = 0;
    // Seconds for the next frame: measured for windows, the fixed frame time headless. Also waits
    // for the target frame rate when the backend shows frames.
    virtual float NextFrameTime(const World& world) = 0;
    // Writes a PNG of the last presented frame; false when there is nothing to capture.
    virtual bool SaveScreenshot(const std::string& path) {
        (void)path;
        return false;
    }
};

// The windowed backend, or nullptr (with a message) when this build or this machine has none.
std::unique_ptr<PlatformBackend> CreateWindowBackend(std::string& whyNot);
std::unique_ptr<PlatformBackend> CreateHeadlessBackend();

}  // namespace dw
