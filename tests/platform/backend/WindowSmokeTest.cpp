// The real program in a window under Xvfb: renders the street demo and writes a screenshot that is not blank,
// the sun's shadows darken the first map's street only while the shadow setting is on, and a full screen
// resolution below the display's is drawn smaller and scaled up to fill the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/PngImage.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

int Shell(const std::string& cmd) {
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

const char* kXvfb = "xvfb-run -a -s \"-screen 0 1280x720x24\" ";

// Empty when a virtual display can be had, else why not.
std::string NoDisplay() {
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0)
        return "xvfb-run is not installed (tools/install-deps.sh installs it): no virtual display to test in";
    if (Shell(std::string(kXvfb) + "true >/dev/null 2>&1") != 0)
        return "Xvfb cannot start on this machine: no virtual display to test in";
    return "";
}

// Runs the program in a 1280 x 720 window on `args` and returns the screenshot of its last frame as RGB.
std::vector<unsigned char> Screenshot(const std::string& dataDir, const std::string& args,
                                      const std::string& report = "") {
    const std::string shot = dataDir + "/shot.png";
    // The system's desktop-bus library (opened by SDL's video layer) keeps a few blocks until exit; leak
    // checks of our own code run in-process in the other tests.
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + std::string(kXvfb) +
                            "'" DEADWAVE_BINARY "' " + args + " --log-level warn --data-dir '" + dataDir +
                            "' --screenshot '" + shot + "'" +
                            (report.empty() ? "" : " --report '" + report + "'");
    EXPECT_EQ(Shell(cmd), 0) << cmd;
    test::RgbImage img = test::LoadPng(shot);
    if (img.rgb.empty()) return {};
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    return std::move(img.rgb);
}

TEST(WindowSmokeTest, StreetDemoRendersSkyGroundAndManyColours) {
    if (const std::string why = NoDisplay(); !why.empty()) GTEST_SKIP() << why;

    test::TempDir dir;
    const std::vector<unsigned char> rgb = Screenshot(dir.path(), "--scene 9 --frames 60");
    ASSERT_EQ(rgb.size(), 1280u * 720u * 3u);
    const unsigned char* px = rgb.data();
    const int w = 1280, h = 720;
    std::set<int> colours;
    int skyTop = 0, topPixels = 0, groundBottom = 0, bottomPixels = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            // The sky: light and clearly blue.
            const bool sky = p[2] > 200 && p[2] > p[0] + 60 && p[1] > 150;
            if (y < h / 4) {
                ++topPixels;
                skyTop += sky;
            }
            if (y >= h * 3 / 4) {
                ++bottomPixels;
                groundBottom += !sky;
            }
        }
    }
    EXPECT_GT(colours.size(), 200u) << "too few distinct colours: a blank or flat image";
    EXPECT_GT(skyTop, topPixels / 50) << "no sky in the top quarter";
    EXPECT_GT(groundBottom, bottomPixels * 9 / 10) << "no ground in the bottom quarter";
}

// The same first frames of the first map by day, with the stored shadow setting on and off: with it on,
// the hero's and the props' shadows darken a few per cent of the picture (not none, and not the whole
// street, as a shadow test that failed outside the map's box would).
TEST(WindowSmokeTest, SunShadowsDarkenTheStreetOnlyWhenSwitchedOn) {
    if (const std::string why = NoDisplay(); !why.empty()) GTEST_SKIP() << why;

    test::TempDir on, off;
    std::ofstream(off.path() + "/preferences.txt") << "# deadwave preferences v2\nShadows=0\n# end\n";
    const std::string args = "--scene 4 --seed 3 --frames 20";
    const std::vector<unsigned char> lit = Screenshot(on.path(), args), plain = Screenshot(off.path(), args);
    ASSERT_EQ(lit.size(), 1280u * 720u * 3u);
    ASSERT_EQ(plain.size(), lit.size());
    size_t darker = 0;
    for (size_t i = 0; i < lit.size(); i += 3) {
        const int a = lit[i] + lit[i + 1] + lit[i + 2], b = plain[i] + plain[i + 1] + plain[i + 2];
        if (a * 5 < b * 4) ++darker;  // at least a fifth darker
    }
    const double share = static_cast<double>(darker) / static_cast<double>(lit.size() / 3);
    EXPECT_GT(share, 0.01) << "no shadows with the setting on";
    EXPECT_LT(share, 0.25) << "shadow over much of the street";
}

// A number of a flat JSON report, or -1.
double ReportNumber(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\"" + key + "\":");
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size() + 3);
}

// The menu applies the stored resolution full screen (three quarters of the display by default): the
// game then draws and lays out at that size, and the picture still fills the whole window. The full
// entry draws at the display's own size.
TEST(WindowSmokeTest, AFullScreenResolutionBelowTheDisplayIsDrawnSmallerAndFillsTheScreen) {
    if (const std::string why = NoDisplay(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        const char* prefs;
        int w, h;
    };
    const Case cases[] = {{"", 960, 540}, {"resolutionId=0\n", 640, 360}, {"resolutionId=2\n", 1280, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefs);
        test::TempDir dir;
        std::ofstream(dir.path() + "/preferences.txt") << "# deadwave preferences v2\n"
                                                       << c.prefs << "# end\n";
        const std::string report = dir.path() + "/report.json";
        const std::vector<unsigned char> rgb = Screenshot(dir.path(), "--scene 2 --frames 30", report);
        ASSERT_EQ(rgb.size(), 1280u * 720u * 3u) << "the screenshot shows the whole window";
        EXPECT_EQ(ReportNumber(report, "screen_width"), c.w);
        EXPECT_EQ(ReportNumber(report, "screen_height"), c.h);
        EXPECT_EQ(ReportNumber(report, "display_width"), 1280);
        // Filled to the edges: the last column and row are drawn like the rest, not left black.
        size_t dark = 0;
        for (int y = 0; y < 720; ++y) {
            const size_t i = (static_cast<size_t>(y) * 1280 + 1279) * 3;
            if (rgb[i] + rgb[i + 1] + rgb[i + 2] < 30) ++dark;
        }
        for (int x = 0; x < 1280; ++x) {
            const size_t i = (static_cast<size_t>(719) * 1280 + static_cast<size_t>(x)) * 3;
            if (rgb[i] + rgb[i + 1] + rgb[i + 2] < 30) ++dark;
        }
        EXPECT_LT(dark, 100u) << "black edges: the picture does not fill the window";
    }
}

}  // namespace
}  // namespace dw
