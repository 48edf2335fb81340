// Chooses the windowed backend. The SDL2 + OpenGL window is not part of this build yet.
#include "platform/app/PlatformBackend.h"

namespace dw {

std::unique_ptr<PlatformBackend> CreateWindowBackend(std::string& whyNot) {
    whyNot = "this build has no window backend yet; run with --headless";
    return nullptr;
}

}  // namespace dw
