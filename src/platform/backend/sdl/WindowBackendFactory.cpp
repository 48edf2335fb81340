// Chooses the windowed backend: SDL2 with OpenGL 3.3.
#include "platform/app/PlatformBackend.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace dw {

std::unique_ptr<PlatformBackend> CreateWindowBackend(std::string&) {
    return std::make_unique<SdlBackend>();
}

}  // namespace dw
