// The deadwave program itself: options, the headless run and its report, refusal of bad input at
// start, clean stops on signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/Options.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Tests the program from two sides: option parsing and URL opening are called in process, while
// the other tests start the built binary and judge its exit code, output and JSON report.
// RunProgram waits for a run to end and collects its output; Spawn returns at once with a pid, so
// that a run can be signalled midway while its log file is polled. A refused start is expected to
// exit with 2, and a run stopped by a signal with 128 plus the signal number.
TEST(CommandLine, ParsesValuesAndRejectsBadOnes) {
    const char* good[] = {"deadwave",     "--headless", "--scene",     "4",   "--frames",   "600",
                          "--frame-time", "0.02",       "--seed",      "12",  "--data-dir", "/tmp/x",
                          "--report",     "r.json",     "--log-level", "warn"};
    Options o;
    std::string err;
    // The count must match the array: the program name, one bare flag and seven pairs of option
    // and value make 16.
    ASSERT_TRUE(CommandLine::Parse(16, good, o, err)) << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, 4);
    EXPECT_EQ(o.frames, 600);
    EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 12u);
    EXPECT_EQ(o.logLevel, LogLevel::Warn);

    // Missing values, numbers out of range, text where a number belongs, an unknown option, a size
    // without its second side and an unknown level.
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

// Each numeric option at both sides of its borders, as the program sees it after conversion.
struct OptionCase {
    // The option and its value, without the program name; the failure message reads both entries.
    std::vector<const char*> args;
    bool accepted;
};

TEST(CommandLine, RangesHoldOnBothSidesOfEveryBorder) {
    const OptionCase cases[] = {
        {{"--frame-time", "1e-50"}, false},
        {{"--frame-time", "0.00009"}, false},
        {{"--frame-time", "0.0001"}, true},
        {{"--frame-time", "1"}, true},
        {{"--frame-time", "1.0001"}, false},
        {{"--frame-time", "nan"}, false},
        {{"--frame-time", "inf"}, false},
        {{"--frame-time", "-0.01"}, false},
        {{"--size", "160x90"}, true},
        {{"--size", "159x90"}, false},
        {{"--size", "160x89"}, false},
        {{"--size", "16384x16384"}, true},
        {{"--size", "16385x720"}, false},
        {{"--scene", "0"}, true},
        {{"--scene", "-1"}, false},
        {{"--scene", "Map1"}, true},
        {{"--scene", "Map 1"}, false},
        {{"--scene", "../x"}, false},
        {{"--scene", ""}, false},
        {{"--frames", "0"}, true},
        {{"--frames", "-1"}, false},
    };
    for (const OptionCase& c : cases) {
        std::vector<const char*> argv = {"deadwave"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Options o;
        std::string err;
        const bool ok = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), o, err);
        EXPECT_EQ(ok, c.accepted) << c.args[0] << " " << c.args[1] << ": " << err;
        if (ok && std::string(c.args[0]) == "--frame-time") {
            // The borders are checked again on the stored float: a text such as 0.0001 must not
            // round to a value below the minimum on its way there.
            EXPECT_GE(o.frameTime, kMinFrameTime);
            EXPECT_LE(o.frameTime, kMaxFrameTime);
        }
    }
    Options named;
    std::string err;
    // --scene takes an index or a name; a name ends up in sceneName.
    const char* byName[] = {"deadwave", "--scene", "Map1"};
    ASSERT_TRUE(CommandLine::Parse(3, byName, named, err));
    EXPECT_EQ(named.sceneName, "Map1");
}

TEST(Application, OnlyPlainWebAddressesAreOpened) {
    std::vector<std::string> opened;
    // The replacement records the address instead of starting a browser. It holds a reference to
    // the local list, so it has to be taken out again before the test returns.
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
    // The single entry is the good address, which shows that the refused ones never reached the
    // opener, beyond the false they returned.
    EXPECT_EQ(opened.size(), 1u);
}

// The prefix goes in front of the binary in the shell command, so it can hold variable assignments
// or a wrapper such as timeout. Error output is merged into the result. The exit code is -1 when
// the pipe could not be opened or the shell did not exit normally.
std::string RunProgram(const std::string& args, int& exitCode, const std::string& prefix = {}) {
    const std::string cmd = prefix + std::string(DEADWAVE_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    // Closed after the output was read to its end, so the child cannot hang on a full pipe while
    // pclose waits for it.
    const int status = p ? pclose(p) : -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(Program, HeadlessRunWritesTheReport) {
    test::TempDir dir;
    const std::string report = dir.path() + "/r.json";
    int code = 0;
    const std::string out = RunProgram("--headless --scene CoreDemo --frames 600 --seed 3 --data-dir " +
                                           dir.path() + "/data --report " + report,
                                       code);
    ASSERT_EQ(code, 0) << out;
    std::ifstream f(report);
    std::stringstream s;
    s << f.rdbuf();
    const std::string json = s.str();
    // 600 frames make 10 scaled seconds, that is 1/60 s a frame without --frame-time. CoreDemo is
    // given by name and reported by its index, 16.
    for (const char* key :
         {"\"scene\": 16", "\"scenes\": [16]", "\"frames\": 600", "\"scaled_seconds\": 10",
          "\"wall_seconds\"", "\"frame_ms_median\"", "\"frame_ms_p99\"", "\"peak_rss_mb\""}) {
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
    }
    EXPECT_NE(out.find("warm-up routine finished"), std::string::npos) << out;
}

TEST(Program, BadOptionsAndMissingDisplayExitCleanly) {
    int code = 0;
    std::string out = RunProgram("--frames nope", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("--frames"), std::string::npos);
    // A well-formed number that no scene has, as opposed to the text that is no number above.
    out = RunProgram("--headless --scene 999 --frames 1", code);
    EXPECT_EQ(code, 2);
    out = RunProgram("--help", code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
    // Without --headless and without a display the program says so instead of crashing.
    test::TempDir dir;
    // Both variables are removed for the child, so the result does not depend on whether the tests
    // run on a desktop.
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

// Starts the program with its output in a file; returns its pid.
pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath) {
    const pid_t pid = fork();
    if (pid == 0) {
        // In the child: output goes to a file rather than a pipe, so the parent can look at it at
        // any time and the child never waits for a reader.
        const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        // execv wants pointers to non-const characters but does not change them, hence the casts.
        std::vector<char*> argv = {const_cast<char*>(DEADWAVE_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null.
        argv.push_back(nullptr);
        execv(DEADWAVE_BINARY, argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and buffered output that
        // the child copied from the test program; 127 is the shell's code for a command not found.
        _exit(127);
    }
    return pid;
}

// A file that does not exist yet reads as an empty string, which lets the signal test poll the log
// before the child has made it.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The parameter is the signal number to send.
class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsAnEndlessHeadlessRunWithItsReport) {
    test::TempDir dir;
    const std::string report = dir.path() + "/r.json", log = dir.path() + "/log.txt";
    // No --frames is given, so the signal is what ends the run.
    const pid_t pid = Spawn(
        {"--headless", "--data-dir", dir.path() + "/data", "--report", report, "--log-level", "info"}, log);
    ASSERT_GT(pid, 0);
    // Wait until the frame loop runs.
    for (int i = 0; i < 500 && ReadFile(log).find("backend, scene") == std::string::npos; ++i) usleep(10000);
    // The loop above waits up to 500 times 10 ms, 5 s in all. These further 50 ms let some frames
    // pass, since the report must show more than zero.
    usleep(50000);
    kill(pid, GetParam());
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The program has to catch the signal and exit by itself; a default death by signal would
    // leave no report.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    // 128 + 15 = 143 for SIGTERM and 128 + 2 = 130 for SIGINT.
    EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam());
    const std::string json = ReadFile(report);
    EXPECT_NE(json.find("\"frames\": "), std::string::npos) << json;
    EXPECT_EQ(json.find("\"frames\": 0,"), std::string::npos) << json;
    // The closing newline tells a report written to its end from one cut short.
    EXPECT_EQ(json.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT), [](const auto& info) {
    return std::string(info.param == SIGTERM ? "Term" : "Int");
});

// Bad output paths and data folders are refused before the first frame, with the reason.
struct RefusalCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // A function, because the temporary folder is not known until the test runs. It is a plain
    // pointer, so the lambdas in the table cannot capture anything.
    std::string (*args)(const std::string& dir);
    // Text that the program's output has to contain.
    const char* says;
};

// The test puts these arguments after its own --data-dir, so in the data folder cases the later
// value has to win. For the two unknown scenes the expected text is an entry of the scene list,
// which the refusal has to print.
const RefusalCase kRefusals[] = {
    {"ReportIntoAMissingFolder", [](const std::string& d) { return "--report " + d + "/missing/dir/r.json"; },
     "No such file"},
    {"ReportIsAFolder", [](const std::string& d) { return "--report " + d; }, "is a folder"},
    {"ScreenshotIntoAMissingFolder",
     [](const std::string& d) { return "--screenshot " + d + "/missing/s.png"; }, "No such file"},
    {"ScreenshotWithoutAWindow", [](const std::string& d) { return "--screenshot " + d + "/s.png"; },
     "needs a window"},
    {"DataDirIsDevNull", [](const std::string&) { return std::string("--data-dir /dev/null"); },
     "not a folder"},
    {"DataDirIsAFile", [](const std::string& d) { return "--data-dir " + d + "/file"; }, "not a folder"},
    {"DataDirInProc", [](const std::string&) { return std::string("--data-dir /proc/x"); },
     "cannot be created"},
    {"TinyFrameTime", [](const std::string&) { return std::string("--frame-time 1e-50"); }, "--frame-time"},
    {"UnknownSceneName", [](const std::string&) { return std::string("--scene Nowhere"); }, "4 Map1"},
    {"UnknownSceneIndex", [](const std::string&) { return std::string("--scene 999"); }, "0 Intro"},
};

class StartUpRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(StartUpRefusal, ExitsTwoAtOnceAndSaysWhy) {
    test::TempDir dir;
    // An ordinary file for the DataDirIsAFile case to point at.
    std::ofstream(dir.path() + "/file") << "x";
    int code = 0;
    const auto t0 = std::chrono::steady_clock::now();
    // Without the refusal this run would last minutes.
    const std::string out = RunProgram(
        "--headless --frames 10000000 --data-dir " + dir.path() + "/data " + GetParam().args(dir.path()),
        code, "timeout 20 ");
    // A refusal takes far less than this; if the run started after all, timeout would end it after
    // 20 s and both this check and the exit code would fail.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find(GetParam().says), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Arguments, StartUpRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Program, StartsAtTheIntroAndReportsTheScenesEntered) {
    test::TempDir dir;
    const std::string report = dir.path() + "/r.json";
    int code = 0;
    // 900 frames of 1/60 s: three seconds of logo, the boot scene for one second, then the menu.
    const std::string out =
        RunProgram("--headless --frames 900 --data-dir " + dir.path() + "/data --report " + report, code);
    ASSERT_EQ(code, 0) << out;
    const std::string json = ReadFile(report);
    // Without --scene the run begins at scene 0, and the list keeps the order in which scenes were
    // entered.
    EXPECT_NE(json.find("\"scenes\": [0,1,2]"), std::string::npos) << json;
    // The single "scene" value is the one the run ended in, not the one it began with.
    EXPECT_NE(json.find("\"scene\": 2"), std::string::npos) << json;
}

TEST(Program, ScenesAreListedAndReachableByName) {
    int code = 0;
    const std::string help = RunProgram("--help", code);
    EXPECT_EQ(code, 0);
    // The index is padded to five columns, so "4" is followed by four spaces and "16" by three;
    // the match depends on that spacing.
    for (const char* line : {"0    Intro", "2    MainMenu", "4    Map1", "16   CoreDemo"})
        EXPECT_NE(help.find(line), std::string::npos) << line << " in " << help;
    test::TempDir dir;
    const std::string report = dir.path() + "/r.json";
    RunProgram("--headless --scene CoreDemo --frames 2 --data-dir " + dir.path() + " --report " + report,
               code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(ReadFile(report).find("\"scene\": 16"), std::string::npos);
}

TEST(Program, AnUnusableDefaultDataFolderIsSaidOnceAndTheRunGoesOn) {
    int code = 0;
    // With XDG_DATA_HOME unset and HOME not a folder, no default data folder can be made. Unlike a
    // bad --data-dir, which is refused with 2, this costs only the saves, and the run still exits
    // with 0.
    const std::string out = RunProgram("--headless --frames 3", code, "env -u XDG_DATA_HOME HOME=/dev/null ");
    EXPECT_EQ(code, 0) << out;
    const size_t first = out.find("saves will not be kept");
    ASSERT_NE(first, std::string::npos) << out;
    // The search starts one character after the first match, so it finds a second message if there
    // is one.
    EXPECT_EQ(out.find("saves will not be kept", first + 1), std::string::npos) << out;
    EXPECT_NE(out.find("/dev/null"), std::string::npos) << out;
}

TEST(Program, AStaleDisplayIsRefusedNotRunInvisibly) {
    test::TempDir dir;
    int code = 0;
    // DISPLAY names a server that should not exist. The other variables are removed or pointed at
    // the empty temporary folder, so that neither a Wayland socket nor a preset video driver can
    // take its place.
    const std::string out = RunProgram(
        "--frames 3 --data-dir " + dir.path(), code,
        // The desktop-bus library opened by the video layer keeps a block until exit.
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:93 "
        "XDG_RUNTIME_DIR=" +
            dir.path() + " ");
    EXPECT_EQ(code, 2) << out;
    // This is the log line that the signal test waits for as proof of a running frame loop, so its
    // absence shows that no run began.
    EXPECT_EQ(out.find("backend, scene"), std::string::npos) << out;
}

}  // namespace
}  // namespace dw
