// The screenshot key: each press of Space saves "Capture<n>.png" at a multiple of the screen
// resolution into the data folder's "screenshots" folder. Numbering starts at 0 with each new
// component, but a file already there is never replaced: the next free number is taken.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace dw {

class baso : public Behaviour {
public:
    static constexpr const char* kFolder = "screenshots";

    int i = 0;              // next file number
    int resMultiplier = 4;  // image size as a multiple of the screen resolution

    void OnFrame() override;
    // Takes one capture now; the full path of the requested file, empty when none was requested.
    std::string Capture();

private:
    // The screenshot folder inside the data folder, created when missing; empty when there is no
    // data folder or the name is taken by anything but a real folder (a link could lead outside).
    std::string Folder() const;
};

}  // namespace dw
