// The project assert: DW_ASSERT stops a debug or test build at a broken precondition; DW_GUARD does
// the same and, in the play build, logs the broken precondition once and returns instead.
#pragma once

// On in Debug builds and wherever DEADWAVE_ASSERTS is defined (the test and sanitizer builds); off
// in the optimised play build.
#if defined(DEADWAVE_ASSERTS) || !defined(NDEBUG)
#define DW_ASSERTS_ON 1
#else
#define DW_ASSERTS_ON 0
#endif

namespace dw {

// Prints the failed condition with its place to stderr, then aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
// Logs a failed guard as an error (the play build's path of DW_GUARD).
void GuardFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace dw

#if DW_ASSERTS_ON
#define DW_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::dw::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define DW_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif

// DW_GUARD(condition, message[, returnValue]): a precondition whose failure must not crash the play
// build. Asserts where asserts are on; otherwise logs the first failure of this call site and
// returns from the enclosing function (with `returnValue` when given).
#if DW_ASSERTS_ON
#define DW_GUARD(condition, message, ...)                                              \
    do {                                                                               \
        if (!(condition)) ::dw::AssertFailed(#condition, message, __FILE__, __LINE__); \
    } while (false)
#else
#define DW_GUARD(condition, message, ...)                                   \
    do {                                                                    \
        if (!(condition)) {                                                 \
            static bool dwGuardLogged = false;                              \
            if (!dwGuardLogged) {                                           \
                dwGuardLogged = true;                                       \
                ::dw::GuardFailed(#condition, message, __FILE__, __LINE__); \
            }                                                               \
            return __VA_ARGS__;                                             \
        }                                                                   \
    } while (false)
#endif
