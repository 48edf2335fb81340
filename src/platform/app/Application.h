// Application services for game code: quit, the data folder, the screen, outbound links, the date.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dw {

struct LocalDate {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
};

class Application {
public:
    static void Quit();
    static std::string DataPath();
    static bool IsHeadless();

    // Screen size in pixels (the headless screen is 1280x720 so UI layout is the same).
    static int ScreenWidth();
    static int ScreenHeight();
    static bool IsFullScreen();
    // The display's own resolution (its desktop mode), or the screen size where there is no display.
    static int DisplayWidth();
    static int DisplayHeight();
    // Asks the backend for a new resolution; headless it just records it.
    static void SetResolution(int width, int height, bool fullScreen);
    // Waits for the display's refresh (or not) from the next frame on. The window backend applies it
    // at once (a `--no-vsync` start keeps it off); headless it is only recorded.
    static void SetVsync(bool on);
    static bool VsyncRequested();

    // Opens an http(s) address with the desktop's opener, passed as one argument (never through a
    // shell). Anything that is not a plain http or https address is refused. Headless: logged only.
    static bool OpenURL(const std::string& url);
    static bool IsSafeUrl(const std::string& url);

    // The device's local date (tests may pin it).
    static LocalDate Today();
    static void SetDateOverride(const LocalDate* date);

    // Set by the program loop and the backends.
    static void SetHeadless(bool headless);
    static void SetScreen(int width, int height, bool fullScreen);
    // 0 by 0: no display (the screen size stands in).
    static void SetDisplay(int width, int height);
    using ResolutionHandler = std::function<void(int, int, bool)>;
    static void SetResolutionHandler(ResolutionHandler handler);
    static void SetVsyncHandler(std::function<void(bool)> handler);
    // Tests: record opened links instead of starting a program.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace dw
