// libFuzzer target for the option parser: bytes split at NUL into arguments. Whatever is accepted
// lies within its documented range; nothing crashes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/Options.h"

namespace {
// Unlike assert, this still stops the run when NDEBUG is defined.
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = {"deadwave"};
    std::string current;
    // The limit of 64 counts the program name.
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    // Adds the tail after the last NUL. Input ending in NUL gains an empty last argument, so "a",
    // NUL gives "a" and "", which lets the parser meet empty arguments too.
    if (!current.empty() || (size > 0 && data[size - 1] == 0)) args.push_back(current);
    // These pointers refer to the strings in args, so args must not change from here on.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());

    dw::Options o;
    std::string error;
    if (!dw::CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), o, error)) {
        // A refusal must come with a message.
        Check(!error.empty());
        return 0;
    }
    Check(o.scene >= 0);
    for (char c : o.sceneName)
        Check((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    Check(o.sceneName.size() <= 64);
    Check(o.frames >= -1);
    Check(std::isfinite(o.frameTime) && o.frameTime >= dw::kMinFrameTime && o.frameTime <= dw::kMaxFrameTime);
    Check(o.width >= dw::kMinWidth && o.width <= dw::kMaxSize);
    Check(o.height >= dw::kMinHeight && o.height <= dw::kMaxSize);
    Check(static_cast<int>(o.logLevel) >= 0 &&
          static_cast<int>(o.logLevel) <= static_cast<int>(dw::LogLevel::Off));
    // The comparison is with whole arguments, so a folder that was trimmed, joined or cut out of a
    // longer argument would fail.
    Check(o.dataDir.empty() || std::find(args.begin(), args.end(), o.dataDir) != args.end());
    return 0;
}
