// Formats log lines into a fixed buffer so logging never allocates on the stderr path.
#include "platform/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace dw {

namespace {
// Filters, formats and delivers log lines. The four level methods each gather their arguments and
// pass them to Write, which drops lines below gLevel and sends the rest to the installed sink, or
// to stderr when there is none.
LogLevel gLevel = LogLevel::Info;
// A function-local static is built on first use, so logging during another file's static
// initialisation still finds a constructed sink.
std::function<void(LogLevel, const char*)>& Sink() {
    static std::function<void(LogLevel, const char*)> sink;
    return sink;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
        default:
            return "";
    }
}
void Write(LogLevel level, const char* fmt, va_list args) {
    // Off (4) ranks above Error (3), so at that level all four methods are silenced.
    if (level < gLevel) return;
    char line[1024];
    // Longer messages are cut to 1023 characters plus the terminator.
    std::vsnprintf(line, sizeof line, fmt, args);
    if (Sink()) {
        Sink()(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", Prefix(level), line);
}
}  // namespace

// A macro because va_start must run inside the variadic function itself; it relies on the
// parameter being called fmt.
#define DW_LOG_BODY(lvl)   \
    va_list args;          \
    va_start(args, fmt);   \
    Write(lvl, fmt, args); \
    va_end(args)

void Log::Debug(const char* fmt, ...) {
    DW_LOG_BODY(LogLevel::Debug);
}
void Log::Info(const char* fmt, ...) {
    DW_LOG_BODY(LogLevel::Info);
}
void Log::Warn(const char* fmt, ...) {
    DW_LOG_BODY(LogLevel::Warn);
}
void Log::Error(const char* fmt, ...) {
    DW_LOG_BODY(LogLevel::Error);
}

void Log::SetLevel(LogLevel level) {
    gLevel = level;
}
LogLevel Log::Level() {
    return gLevel;
}

bool Log::ParseLevel(const std::string& name, LogLevel& out) {
    static const struct {
        const char* name;
        LogLevel level;
    } kLevels[] = {{"debug", LogLevel::Debug},
                   {"info", LogLevel::Info},
                   {"warn", LogLevel::Warn},
                   {"error", LogLevel::Error},
                   {"off", LogLevel::Off}};
    // Matching is exact, so "Warn" fails and leaves out unchanged.
    for (const auto& l : kLevels) {
        if (name == l.name) {
            out = l.level;
            return true;
        }
    }
    return false;
}

void Log::SetSink(std::function<void(LogLevel, const char*)> sink) {
    Sink() = std::move(sink);
}

}  // namespace dw
