// Process-wide application state and the safe link opener.
#include "platform/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/core/World.h"

// Holds one set of process-wide settings behind static functions: screen and display size, vsync,
// the date and the link opener. The platform layer can install handlers for resolution, vsync and
// links; without them the calls just record the request or use a built-in path. Quit and DataPath
// go to the current World and do nothing, or return an empty string, when there is none.
extern char** environ;

namespace dw {

namespace {
struct AppState {
    bool headless = true;
    int width = 1280, height = 720;
    int displayWidth = 0, displayHeight = 0;
    bool fullScreen = false;
    bool hasDate = false;
    LocalDate date;
    Application::ResolutionHandler resolution;
    bool vsync = true;
    std::function<void(bool)> vsyncHandler;
    std::function<bool(const std::string&)> opener;
};
// The state is built on the first call, so it is ready even for callers that run during static
// initialisation.
AppState& State() {
    static AppState s;
    return s;
}
}  // namespace

void Application::Quit() {
    if (World::HasCurrent()) World::Current().Quit();
}

std::string Application::DataPath() {
    return World::HasCurrent() ? World::Current().dataFolder().Root() : std::string{};
}

bool Application::IsHeadless() {
    return State().headless;
}
int Application::ScreenWidth() {
    return State().width;
}
int Application::ScreenHeight() {
    return State().height;
}
bool Application::IsFullScreen() {
    return State().fullScreen;
}
int Application::DisplayWidth() {
    // The display size counts only when both sides are positive; otherwise both getters fall back
    // to the screen size, so width and height come from the same source.
    return State().displayWidth > 0 && State().displayHeight > 0 ? State().displayWidth : State().width;
}

int Application::DisplayHeight() {
    return State().displayWidth > 0 && State().displayHeight > 0 ? State().displayHeight : State().height;
}

void Application::SetDisplay(int width, int height) {
    // Negative sizes become 0, which the getters treat as unknown.
    State().displayWidth = std::max(width, 0);
    State().displayHeight = std::max(height, 0);
}

void Application::SetHeadless(bool headless) {
    State().headless = headless;
}

void Application::SetScreen(int width, int height, bool fullScreen) {
    State().width = width;
    State().height = height;
    State().fullScreen = fullScreen;
}

// A size of zero or less is ignored. With a handler installed the stored size does not change
// here; the handler has to report the outcome through SetScreen.
void Application::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    if (State().resolution) {
        State().resolution(width, height, fullScreen);
    } else {
        SetScreen(width, height, fullScreen);
    }
}

void Application::SetResolutionHandler(ResolutionHandler handler) {
    State().resolution = std::move(handler);
}

void Application::SetVsync(bool on) {
    // Stored before the handler runs, so the handler already sees the new value through
    // VsyncRequested.
    State().vsync = on;
    if (State().vsyncHandler) State().vsyncHandler(on);
}
bool Application::VsyncRequested() {
    return State().vsync;
}
// Installing a handler does not call it with the current setting; VsyncRequested gives that.
void Application::SetVsyncHandler(std::function<void(bool)> handler) {
    State().vsyncHandler = std::move(handler);
}
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    State().opener = std::move(opener);
}

bool Application::IsSafeUrl(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    // The unsigned type matters: bytes from 0x80 up, as in UTF-8 text, would be negative in a
    // signed char and be refused by the first comparison.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    }
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsSafeUrl(url)) {
        Log::Warn("refused to open a link that is not a plain http(s) address");
        return false;
    }
    // An installed opener comes before the headless check, so it is called in headless runs too
    // and its result is returned.
    if (State().opener) return State().opener(url);
    if (State().headless) {
        Log::Info("would open %s", url.c_str());
        return true;
    }
    // An argument vector, not a shell command: the address cannot change what runs.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid;
    // posix_spawnp returns an error number directly, with 0 for success. A true result from here
    // means the process was started, not that a page was opened.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Warn("could not start xdg-open for a link");
        return false;
    }
    // Reap it without blocking the frame; xdg-open returns quickly.
    int status;
    waitpid(pid, &status, WNOHANG);
    return true;
}

LocalDate Application::Today() {
    if (State().hasDate) return State().date;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The C library counts years from 1900 and months from 0, so tm_mon 0 becomes month 1; the day
    // already starts at 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// The date is copied, so the pointer need only be valid during the call. Null returns Today to the
// system's local date.
void Application::SetDateOverride(const LocalDate* date) {
    State().hasDate = date != nullptr;
    if (date) State().date = *date;
}

}  // namespace dw
