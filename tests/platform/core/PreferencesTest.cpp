// Stored preferences and data files: defaults, round trip, damaged files, atomic replacement, bad names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

TEST(Preferences, DefaultsThenRoundTripAcrossLaunches) {
    test::TempDir dir;
    {
        test::TestWorld tw({dir.path()});
        EXPECT_EQ(tw->prefs().GetInt("highestKills", 7), 7);
        EXPECT_FALSE(tw->prefs().HasKey("highestKills"));
        EXPECT_TRUE(tw->prefs().SetInt("highestKills", 42));
        EXPECT_TRUE(tw->prefs().SetInt("Music", -1));
    }
    test::TestWorld again({dir.path()});
    EXPECT_EQ(again->prefs().GetInt("highestKills", 0), 42);
    EXPECT_EQ(again->prefs().GetInt("Music", 1), -1);
}

TEST(Preferences, DamagedFileMeansDefaultsAKeptCopyAndALogLine) {
    const char* damaged[] = {
        "garbage\x01\x02",
        "# deadwave preferences v1\nhighestKills=12x\n",
        "# deadwave preferences v1\nhighestKills=99999999999999\n",
        "# deadwave preferences v1\n=5\n",
        "",
    };
    for (const char* text : damaged) {
        test::TempDir dir;
        const std::string path = dir.path() + "/preferences.txt";
        WriteText(path, text);
        std::vector<std::string> lines;
        Log::SetSink([&](LogLevel, const char* line) { lines.emplace_back(line); });
        test::TestWorld tw({dir.path()});
        Log::SetSink(nullptr);
        EXPECT_EQ(tw->prefs().GetInt("highestKills", -5), -5) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("damaged"), std::string::npos);
        EXPECT_EQ(ReadText(path + ".damaged-1"), text);
        // The next set writes a sound file again.
        tw->prefs().SetInt("highestKills", 3);
        test::TestWorld reread({dir.path()});
        EXPECT_EQ(reread->prefs().GetInt("highestKills", 0), 3);
    }
}

TEST(Preferences, InvalidKeysAreRefused) {
    test::TempDir dir;
    test::TestWorld tw({dir.path()});
    Log::SetSink([](LogLevel, const char*) {});
    for (const char* key : {"", "a=b", "line\nbreak", "sp ace"})
        EXPECT_FALSE(tw->prefs().SetInt(key, 1)) << key;
    Log::SetSink(nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/preferences.txt"));
}

TEST(DataFolder, WholeFileWritesReplaceAtomically) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    const std::vector<uint8_t> first = {1, 2, 3}, second = {9, 8, 7, 6};
    ASSERT_TRUE(folder.WriteAtomic("/Bank.panda", first));
    ASSERT_TRUE(folder.WriteAtomic("/Bank.panda", second));
    std::vector<uint8_t> read;
    ASSERT_TRUE(folder.ReadAll("/Bank.panda", read));
    EXPECT_EQ(read, second);
    // No temporary file is left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);

    // A write that is abandoned before Close leaves the old content in place.
    {
        DataFile f = folder.Create("Bank.panda");
        ASSERT_TRUE(f.IsOpen());
        f.Write("partial", 7);
    }
    ASSERT_TRUE(folder.ReadAll("Bank.panda", read));
    EXPECT_EQ(read, second);
}

TEST(DataFolder, NamesThatLeaveTheFolderAreRefused) {
    test::TempDir dir;
    DataFolder folder(dir.path() + "/data");
    Log::SetSink([](LogLevel, const char*) {});
    for (const char* name : {"../escape", "/../escape", "a/b", "..", ".", "", "bad\nname"}) {
        EXPECT_FALSE(DataFolder::IsValidName(name)) << name;
        EXPECT_FALSE(folder.WriteAtomic(name, "x", 1)) << name;
    }
    Log::SetSink(nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/escape"));
    EXPECT_TRUE(DataFolder::IsValidName("/HeroData.sam"));
}

TEST(DataFolder, MissingFileReadsAsAbsent) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    std::vector<uint8_t> read = {1};
    EXPECT_FALSE(folder.Exists("/Extra.panda"));
    EXPECT_FALSE(folder.ReadAll("/Extra.panda", read));
    EXPECT_TRUE(read.empty());
}

}  // namespace
}  // namespace dw

namespace dw {
namespace {

// Mutations of a valid file either parse to something that round-trips or are refused; never a crash.
TEST(Preferences, MutatedFilesParseOrAreRefused) {
    const std::string valid = "# deadwave preferences v1\nhighestKills=12\nMusic=1\nresolutionId=-3\n";
    RandomSource r(7);
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string s = valid;
        const int edits = r.Range(1, 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = static_cast<size_t>(r.Range(0, static_cast<int>(s.size()) - 1));
            switch (r.Range(0, 2)) {
                case 0:
                    s[at] = static_cast<char>(r.Range(0, 255));
                    break;
                case 1:
                    s.erase(at, 1);
                    break;
                default:
                    s = s.substr(0, at) + static_cast<char>(r.Range(0, 255)) + s.substr(at);
            }
            if (s.empty()) s.push_back('x');
        }
        std::map<std::string, int, std::less<>> values, again;
        if (!Preferences::Parse(s, values)) continue;
        ++parsed;
        Preferences p;
        for (const auto& [k, v] : values) p.SetInt(k, v);
        ASSERT_TRUE(Preferences::Parse(p.Serialize(), again));
        EXPECT_EQ(again, values);
    }
    EXPECT_GT(parsed, 0);  // some mutations (e.g. in a value's digits) stay valid
}

}  // namespace
}  // namespace dw
