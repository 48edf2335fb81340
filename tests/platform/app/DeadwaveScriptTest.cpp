// The ./deadwave developer script: unknown commands fail, and a change of DEADWAVE_CMAKE_ARGS
// configures the build folder again. cmake, ctest and the package tools are stand-ins that log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace dw {
namespace {

int Shell(const std::string& cmd) {
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

void WriteScript(const std::string& path, const std::string& body) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before its mode is changed and it is run.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream f(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(f, l);) out.push_back(l);
    return out;
}

const std::string kScript = std::string(DEADWAVE_SOURCE_DIR) + "/deadwave";

TEST(DeadwaveScript, UnknownCommandsFailAndHelpDoesNot) {
    EXPECT_EQ(Shell("'" + kScript + "' bogus >/dev/null 2>&1"), 2);
    EXPECT_EQ(Shell("'" + kScript + "' help >/dev/null 2>&1"), 0);
}

TEST(DeadwaveScript, ChangedCmakeArgumentsConfigureAgain) {
    test::TempDir dir;
    const std::string bin = dir.path() + "/bin", log = dir.path() + "/cmake.log";
    Shell("mkdir -p '" + bin + "'");
    // cmake records its arguments and makes the cache a configure would.
    WriteScript(bin + "/cmake",
                "echo \"$*\" >>'" + log +
                    "'\nprev=\nfor a in \"$@\"; do [ \"$prev\" = -B ] && mkdir -p \"$a\" && : >\"$a/"
                    "CMakeCache.txt\"; prev=$a; done\nexit 0\n");
    WriteScript(bin + "/ctest", "exit 0\n");
    WriteScript(bin + "/dpkg-query", "echo 'install ok installed'\n");
    const std::string run = "PATH='" + bin + "':$PATH DEADWAVE_BUILD_DIR='" + dir.path() + "/build' ";
    ASSERT_EQ(Shell(run + "DEADWAVE_CMAKE_ARGS=-DONE=1 '" + kScript + "' test >/dev/null 2>&1"), 0);
    // The same arguments again: this run must add no configure to the log.
    ASSERT_EQ(Shell(run + "DEADWAVE_CMAKE_ARGS=-DONE=1 '" + kScript + "' test >/dev/null 2>&1"), 0);
    ASSERT_EQ(Shell(run + "DEADWAVE_CMAKE_ARGS=-DONE=2 '" + kScript + "' test >/dev/null 2>&1"), 0);
    std::vector<std::string> configures;
    // The log can also hold cmake calls without -S, such as builds. Arguments are joined by
    // spaces, so a leading -S has no space before it and needs its own test.
    for (const std::string& l : Lines(log))
        if (l.find(" -S ") != std::string::npos || l.rfind("-S ", 0) == 0) configures.push_back(l);
    // An assertion that ends the test, because the lines below index both entries.
    ASSERT_EQ(configures.size(), 2u) << "configured when the arguments were new and when they changed only";
    EXPECT_NE(configures[0].find("-DONE=1"), std::string::npos) << configures[0];
    EXPECT_NE(configures[1].find("-DONE=2"), std::string::npos) << configures[1];
    EXPECT_NE(configures[1].find("--fresh"), std::string::npos) << configures[1];
}

}  // namespace
}  // namespace dw
