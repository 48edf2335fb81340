// Where a failed DW_ASSERT or DW_GUARD reports.
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace dw {

// Carries out the failure paths of the assert macros: one prints the broken condition and ends the
// process, the other logs an error and returns to its caller.
void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, message);
    // abort need not flush streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

void GuardFailed(const char* condition, const char* message, const char* file, int line) {
    Log::Error("%s:%d: %s (%s); ignored", file, line, message, condition);
}

}  // namespace dw
