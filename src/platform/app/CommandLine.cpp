// Strict option parsing: every value is checked, unknown options are errors, nothing is guessed.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/app/Options.h"

namespace dw {

namespace {
// Succeeds only if from_chars consumes the whole text: "12" passes, while "12x", " 12" and "+12"
// fail. An unsigned T also refuses a minus sign, which keeps --seed non-negative. A value too big
// for T fails and leaves out alone, but "12x" has already stored 12, so a caller must not use out
// after false.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

// The ranges and defaults below are plain text, so a change to the constants or the Options
// defaults has to be repeated here by hand.
const char* CommandLine::HelpText() {
    return "Deadwave: a third-person zombie-survival shooter.\n"
           "\n"
           "usage: deadwave [options]\n"
           "  --headless          no window and no sound device; same logic, physics and navigation\n"
           "  --scene N|NAME      start at the scene with build index N or that name (default 0)\n"
           "  --frames N          stop after N frames\n"
           "  --frame-time S      fixed frame time of headless runs, 0.0001 to 1 s (default 0.016667)\n"
           "  --seed N            seed of the random draws, to replay a run\n"
           "  --data-dir DIR      where saves and preferences live (default $XDG_DATA_HOME/deadwave)\n"
           "  --report FILE       write a JSON report of the run at exit\n"
           "  --screenshot FILE   write a PNG of the last frame (windowed runs)\n"
           "  --dump-save FILE    print the record a save file holds as JSON and exit (2: unreadable)\n"
           "  --size WxH          window size (default 1280x720; fitted to the display)\n"
           "  --fullscreen        start full screen\n"
           "  --no-vsync          do not wait for the display; the target frame rate still applies\n"
           "  --log-level L       debug, info, warn, error or off (default info)\n"
           "  --help              this text\n";
}

// A variable counts only if it holds an absolute path; a relative or empty one is passed over.
// With neither usable, the data lands under the working directory. Nothing is created here.
std::string CommandLine::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/deadwave";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/deadwave";
    return "./deadwave-data";
}

// Reads left to right and only writes the options it meets, so the caller passes a fresh Options
// for the defaults, and a repeated option takes its last value. Parsing goes on after --help, so a
// bad option behind it still fails. After false, the fields set so far stay set.
bool CommandLine::Parse(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument by moving the loop's own i, so the value is not read again as an
        // option.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            // Run prefers a non-empty name over the index, so without this "--scene Town --scene
            // 3" would still start Town.
            o.sceneName.clear();
            // The first character decides: a digit or minus means an index. "-1" is then refused
            // as negative, and "2nd" is refused instead of being tried as a name.
            if (!v.empty() && (v.front() == '-' || (v.front() >= '0' && v.front() <= '9'))) {
                if (!ParseNumber(v, o.scene) || o.scene < 0)
                    return error = "--scene needs a build index >= 0 or a scene name", false;
            } else {
                // Only the spelling is checked here, 1 to 64 ASCII characters; whether the scene
                // exists is known once Run has registered the scenes.
                const bool plain =
                    !v.empty() && v.size() <= 64 && std::all_of(v.begin(), v.end(), [](char c) {
                        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '_';
                    });
                if (!plain) return error = "--scene needs a build index >= 0 or a scene name", false;
                o.sceneName = v;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // 0 is valid and runs no frame at all. The -1 that means "until quit" can only come
            // from the default.
            if (!ParseNumber(v, o.frames) || o.frames < 0)
                return error = "--frames needs a count >= 0", false;
        } else if (a == "--frame-time") {
            if (!value(v)) return false;
            const std::string s(v);
            char* end = nullptr;
            const double t = std::strtod(s.c_str(), &end);
            // Checked after the conversion to float, which is what the clock runs on.
            const float f = static_cast<float>(t);
            // The range tests are negated so that "nan", which strtod accepts, fails them. The end
            // checks refuse empty text and trailing characters as in "0.02s".
            if (end == s.c_str() || *end != '\0' || !(f >= kMinFrameTime) || !(f <= kMaxFrameTime))
                return error = "--frame-time needs seconds in [0.0001, 1]", false;
            o.frameTime = f;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.seed)) return error = "--seed needs a non-negative integer", false;
            // A flag of its own, because 0 is a valid seed.
            o.hasSeed = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--data-dir needs a folder", false;
            o.dataDir = v;
        } else if (a == "--report") {
            if (!value(v)) return false;
            // An empty value passes and means no report, as if the option were absent.
            o.report = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--dump-save") {
            if (!value(v)) return false;
            if (v.empty()) return error = "--dump-save needs a file", false;
            o.dumpSave = v;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
            // because "720x2" is not a number.
            const size_t x = v.find('x');
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < kMinWidth || o.height < kMinHeight ||
                o.width > kMaxSize || o.height > kMaxSize)
                return error = "--size needs WIDTHxHEIGHT, e.g. 1280x720", false;
        } else if (a == "--log-level") {
            if (!value(v)) return false;
            if (!Log::ParseLevel(std::string(v), o.logLevel))
                return error = "--log-level needs debug, info, warn, error or off", false;
        } else {
            error = "unknown option " + std::string(a) + " (see --help)";
            return false;
        }
    }
    return true;
}

}  // namespace dw
