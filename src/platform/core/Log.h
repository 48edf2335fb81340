// The debug log: leveled lines to stderr (or to a sink a test installs).
#pragma once

#include <functional>
#include <string>

namespace dw {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

class Log {
public:
    static void Debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "debug", "info", "warn", "error" or "off"; false when the name is unknown.
    static bool ParseLevel(const std::string& name, LogLevel& out);
    // Replaces stderr as the destination (tests capture lines this way); nullptr restores stderr.
    static void SetSink(std::function<void(LogLevel, const char*)> sink);
};

}  // namespace dw
