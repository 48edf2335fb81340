// deadwave --dump-save as a player or modder uses it, and the run report's "save" field.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "menu/save/SaveFiles.h"
#include "menu/save/SaveOperations.h"
#include "menu/save/SaveReport.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// The dump tests write save files in a temporary folder, run the built program on them through a
// shell and check its exit code and text. Error output is merged into the returned text, so
// messages from either stream can be matched. The report tests look at the same data in two ways:
// SaveReport::Json inside this process, and the report file that a short headless run writes.
std::string RunProgram(const std::string& args, int& exitCode) {
    const std::string cmd = std::string(DEADWAVE_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    const int status = p ? pclose(p) : -1;
    // A program that could not be started or was ended by a signal gives -1, which no test here
    // expects.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(DumpSave, PrintsTheRecordAsJson) {
    TempDir dir;
    const DataFolder folder(dir.path());
    ASSERT_TRUE(SaveOperations::SaveCoins(folder, 4321));
    // The first flag of each item is what reaches the file: true, false, true, as the dump of
    // mapBuy shows below.
    std::vector<ShopItem> maps = {{true, false}, {false, false}, {true, false}};
    ASSERT_TRUE(SaveOperations::SaveMaps(folder, maps));
    int code = -1;
    std::string out = RunProgram("--dump-save " + folder.PathOf("/Bank.panda"), code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("\"class\": \"CoinBank\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"totalCoins\": 4321"), std::string::npos) << out;
    out = RunProgram("--dump-save " + folder.PathOf("/MapData.sam"), code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("\"mapBuy\": [true, false, true]"), std::string::npos) << out;
}

TEST(DumpSave, SaysWhyAFileIsUnreadableAndLeavesItInPlace) {
    TempDir dir;
    const std::string damaged = dir.path() + "/Bank.panda";
    std::ofstream(damaged, std::ios::binary) << "garbage";
    struct Case {
        std::string path;
        const char* reason;
    };
    // The four paths fail for different reasons: bad content, no file, a folder, and a path that
    // ends in a slash. The exit code is 2 for all of them, so only the text tells them apart.
    const Case cases[] = {{damaged, "no message header"},
                          {dir.path() + "/Missing.panda", "no such file"},
                          {dir.path(), "cannot be read"},
                          {dir.path() + "/", "not a file name"}};
    for (const Case& c : cases) {
        int code = -1;
        const std::string out = RunProgram("--dump-save " + c.path, code);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find("unreadable"), std::string::npos) << out;
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    }
    int code = -1;
    // Leaving out the path altogether ends with the same exit code, 2.
    EXPECT_NE(RunProgram("--dump-save", code).find("needs a value"), std::string::npos);
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(std::filesystem::exists(damaged)) << "dumping never moves a file";
    // Loading a damaged bank in the game does create a copy with this suffix, so its absence shows
    // that the dump takes another course.
    EXPECT_FALSE(std::filesystem::exists(damaged + ".damaged-1"));
}

TEST(SaveReportField, HoldsTheLastRecordOfEachFile) {
    TempDir dir;
    const DataFolder folder(dir.path());
    ASSERT_TRUE(SaveOperations::SaveCoins(folder, 64));
    ASSERT_TRUE(SaveOperations::SaveWeaponToCur(folder, 3));
    // The second save of the coins must replace the first in the report, while the weapon saved in
    // between must remain.
    ASSERT_TRUE(SaveOperations::SaveCoins(folder, 65));
    // No folder is passed, so the report draws on what this process has recorded during the saves.
    const std::string json = SaveReport::Json();
    EXPECT_NE(json.find("\"Bank.panda\": {\"class\": \"CoinBank\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"totalCoins\": 65"), std::string::npos) << json;
    EXPECT_EQ(json.find("\"totalCoins\": 64"), std::string::npos) << json;
    EXPECT_NE(json.find("\"selectedWeapon\": 3"), std::string::npos) << json;
}

TEST(SaveReportField, AppearsInTheRunReport) {
    TempDir dir;
    const std::string report = dir.path() + "/report.json";
    int code = -1;
    // The folder starts without any save files, and two frames of scene 0 are enough for the bank
    // to appear in the report.
    const std::string out =
        RunProgram("--headless --scene 0 --frames 2 --data-dir " + dir.path() + " --report " + report, code);
    ASSERT_EQ(code, 0) << out;
    std::ifstream in(report);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text must match without a gap, so Bank.panda has to be the first entry of the save
    // field.
    EXPECT_NE(json.find("\"save\": {\"Bank.panda\": "), std::string::npos) << json;
}

}  // namespace
}  // namespace dw::test
