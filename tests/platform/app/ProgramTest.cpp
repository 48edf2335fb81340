// The deadwave program itself: options, the headless run and its report, refusal of bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Options.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

TEST(CommandLine, ParsesValuesAndRejectsBadOnes) {
    const char* good[] = {"deadwave",     "--headless", "--scene",     "4",   "--frames",   "600",
                          "--frame-time", "0.02",       "--seed",      "12",  "--data-dir", "/tmp/x",
                          "--report",     "r.json",     "--log-level", "warn"};
    Options o;
    std::string err;
    ASSERT_TRUE(CommandLine::Parse(16, good, o, err)) << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, 4);
    EXPECT_EQ(o.frames, 600);
    EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 12u);
    EXPECT_EQ(o.logLevel, LogLevel::Warn);

    const std::vector<std::vector<const char*>> bad = {
        {"deadwave", "--scene"},           {"deadwave", "--scene", "-1"},
        {"deadwave", "--frames", "ten"},   {"deadwave", "--frame-time", "0"},
        {"deadwave", "--frame-time", "x"}, {"deadwave", "--bogus"},
        {"deadwave", "--size", "12"},      {"deadwave", "--log-level", "loud"}};
    for (const auto& args : bad) {
        Options x;
        EXPECT_FALSE(CommandLine::Parse(static_cast<int>(args.size()), args.data(), x, err)) << args.back();
        EXPECT_FALSE(err.empty());
    }
}

TEST(Application, OnlyPlainWebAddressesAreOpened) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("https://example.org/studio"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b",
                            "https://x.org/$(rm)'", "--help", ""}) {
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    }
    Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened.size(), 1u);
}

std::string RunProgram(const std::string& args, int& exitCode) {
    const std::string cmd = std::string(DEADWAVE_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    const int status = p ? pclose(p) : -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(Program, HeadlessRunWritesTheReport) {
    test::TempDir dir;
    const std::string report = dir.path() + "/r.json";
    int code = 0;
    const std::string out = RunProgram(
        "--headless --frames 600 --seed 3 --data-dir " + dir.path() + "/data --report " + report, code);
    ASSERT_EQ(code, 0) << out;
    std::ifstream f(report);
    std::stringstream s;
    s << f.rdbuf();
    const std::string json = s.str();
    for (const char* key : {"\"scene\": 0", "\"frames\": 600", "\"scaled_seconds\": 10", "\"wall_seconds\"",
                            "\"frame_ms_median\"", "\"frame_ms_p99\"", "\"peak_rss_mb\""}) {
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
    }
    EXPECT_NE(out.find("warm-up routine finished"), std::string::npos) << out;
}

TEST(Program, BadOptionsAndMissingDisplayExitCleanly) {
    int code = 0;
    std::string out = RunProgram("--frames nope", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("--frames"), std::string::npos);
    out = RunProgram("--headless --scene 999 --frames 1", code);
    EXPECT_EQ(code, 2);
    out = RunProgram("--help", code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
    // Without --headless and without a display the program says so instead of crashing.
    test::TempDir dir;
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(DEADWAVE_BINARY) +
                            " --frames 1 --data-dir " + dir.path() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string msg;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) msg += buf;
    const int status = p ? pclose(p) : -1;
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_NE(msg.find("no display"), std::string::npos) << msg;
}

}  // namespace
}  // namespace dw
