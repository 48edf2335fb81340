// Async-signal-safe stop request: the handler only stores the signal number.
#include "platform/app/StopSignals.h"

#include <signal.h>

namespace dw {

namespace {
volatile sig_atomic_t gReceived = 0;

void OnStop(int sig) {
    gReceived = sig;
}
}  // namespace

void StopSignals::Install() {
    gReceived = 0;
    struct sigaction sa {};
    sa.sa_handler = OnStop;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;  // the next one of the same kind gets the default action
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

int StopSignals::Received() {
    return gReceived;
}

void StopSignals::Uninstall() {
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    gReceived = 0;
}

}  // namespace dw
