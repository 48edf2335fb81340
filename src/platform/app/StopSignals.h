// SIGTERM and SIGINT ask the program loop to stop at the end of the frame instead of killing it.
#pragma once

namespace dw {

class StopSignals {
public:
    // Installs the handlers. A second signal of the same kind while stopping kills as usual.
    static void Install();
    // The signal number received, 0 when none.
    static int Received();
    // Restores the default handlers and forgets a received signal.
    static void Uninstall();
};

}  // namespace dw
