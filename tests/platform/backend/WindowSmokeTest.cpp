// The real program in a window under Xvfb: renders the street demo and writes a screenshot that is not blank.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace dw {
namespace {

int Shell(const std::string& cmd) {
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

const char* kXvfb = "xvfb-run -a -s \"-screen 0 1280x720x24\" ";

TEST(WindowSmokeTest, StreetDemoRendersSkyGroundAndManyColours) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP()
            << "xvfb-run is not installed (tools/install-deps.sh installs it): no virtual display to test in";
    if (Shell(std::string(kXvfb) + "true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb cannot start on this machine: no virtual display to test in";

    test::TempDir dir;
    const std::string shot = dir.path() + "/shot.png";
    // The system's desktop-bus library (opened by SDL's video layer) keeps a few blocks until exit; leak
    // checks of our own code run in-process in the other tests.
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + std::string(kXvfb) +
                            "'" DEADWAVE_BINARY "' --scene 9 --frames 60 --log-level warn --data-dir '" +
                            dir.path() + "' --screenshot '" + shot + "'";
    ASSERT_EQ(Shell(cmd), 0) << cmd;
    ASSERT_TRUE(std::filesystem::exists(shot));

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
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
    stbi_image_free(px);
    EXPECT_GT(colours.size(), 200u) << "too few distinct colours: a blank or flat image";
    EXPECT_GT(skyTop, topPixels / 50) << "no sky in the top quarter";
    EXPECT_GT(groundBottom, bottomPixels * 9 / 10) << "no ground in the bottom quarter";
}

}  // namespace
}  // namespace dw
