// The window under Xvfb: a requested size larger than the display is fitted to it, keeping its shape.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestWorld.h"

namespace dw {
namespace {

int Shell(const std::string& cmd) {
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Width and height from a PNG's header; false when the file is not a PNG.
bool PngSize(const std::string& path, uint32_t& w, uint32_t& h) {
    std::ifstream f(path, std::ios::binary);
    unsigned char b[24] = {};
    if (!f.read(reinterpret_cast<char*>(b), sizeof b) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G')
        return false;
    w = (uint32_t{b[16]} << 24) | (uint32_t{b[17]} << 16) | (uint32_t{b[18]} << 8) | b[19];
    h = (uint32_t{b[20]} << 24) | (uint32_t{b[21]} << 16) | (uint32_t{b[22]} << 8) | b[23];
    return true;
}

const char* kXvfb = "xvfb-run -a -s \"-screen 0 1280x720x24\" ";

TEST(SdlBackend, AWindowLargerThanTheDisplayIsFittedToIt) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0 ||
        Shell(std::string(kXvfb) + "true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no virtual display to test in (tools/install-deps.sh installs xvfb)";
    test::TempDir dir;
    const std::string shot = dir.path() + "/shot.png", log = dir.path() + "/log.txt";
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + std::string(kXvfb) +
                            "'" DEADWAVE_BINARY "' --size 16384x8192 --frames 3 --data-dir '" + dir.path() +
                            "' --screenshot '" + shot + "' >'" + log + "' 2>&1";
    ASSERT_EQ(Shell(cmd), 0) << cmd;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(PngSize(shot, w, h));
    EXPECT_LE(w, 1280u);
    EXPECT_LE(h, 720u);
    EXPECT_GE(w, 1200u);        // as wide as the display allows
    EXPECT_NEAR(w, 2 * h, 2u);  // still 2:1
    std::ifstream f(log);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_NE(s.str().find("does not fit the display"), std::string::npos) << s.str();
    EXPECT_NE(s.str().find("video driver: x11"), std::string::npos) << s.str();
}

}  // namespace
}  // namespace dw
