// Stored preferences and data files: defaults, round trip, damaged files, atomic replacement, bad names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Preferences and data files are tested against real files in a temporary folder. Building a
// TestWorld on a folder loads its preferences, so a file under test must be in place first, and a
// second world on the same folder plays the next launch and shows what reached the disk. Text is
// read and written in binary so that it compares byte for byte. Tests that expect log lines
// capture or silence them through the log sink and set it back to null afterwards.
std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces the whole content, and the stream closes on return, so a world built next sees the
// finished file.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

TEST(Preferences, DefaultsThenRoundTripAcrossLaunches) {
    test::TempDir dir;
    {
        test::TestWorld tw({dir.path()});
        // Asking with a default returns it without storing it, as the HasKey check that follows
        // shows.
        EXPECT_EQ(tw->prefs().GetInt("highestKills", 7), 7);
        EXPECT_FALSE(tw->prefs().HasKey("highestKills"));
        EXPECT_TRUE(tw->prefs().SetInt("highestKills", 42));
        EXPECT_TRUE(tw->prefs().SetInt("Music", -1));
    }
    test::TestWorld again({dir.path()});
    // The defaults here differ from the stored values, so a lost value cannot pass for a loaded
    // one.
    EXPECT_EQ(again->prefs().GetInt("highestKills", 0), 42);
    EXPECT_EQ(again->prefs().GetInt("Music", 1), -1);
}

TEST(Preferences, DamagedFileMeansDefaultsAKeptCopyAndALogLine) {
    // Among these, 12x has text after the number, 99999999999999 does not fit in an int and =5 has
    // no key. One bad line spoils the whole file, even under a correct header.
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
        // The sink captures the local `lines` by reference, so it is taken out again as soon as
        // the load it listens to is over.
        Log::SetSink([&](LogLevel, const char* line) { lines.emplace_back(line); });
        test::TestWorld tw({dir.path()});
        Log::SetSink(nullptr);
        EXPECT_EQ(tw->prefs().GetInt("highestKills", -5), -5) << text;
        // An assertion, because the next check indexes the first line.
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find("damaged"), std::string::npos);
        EXPECT_EQ(ReadText(path + ".damaged-1"), text);
        // The next set writes a sound file again.
        tw->prefs().SetInt("highestKills", 3);
        // A new world, so the value must come from the file and not from the memory of the one
        // that set it.
        test::TestWorld reread({dir.path()});
        EXPECT_EQ(reread->prefs().GetInt("highestKills", 0), 3);
    }
}

// Only a missing file is a first launch: a file that cannot be read keeps the run at defaults and
// is never written over.
TEST(Preferences, UnreadableFileIsNeverOverwritten) {
    test::TempDir dir;
    const std::string path = dir.path() + "/preferences.txt";
    std::filesystem::create_symlink(path,
                                    path);  // a link loop: every open fails, and not with "no such file"
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, const char* line) { lines.emplace_back(line); });
    {
        test::TestWorld tw({dir.path()});
        EXPECT_TRUE(tw->prefs().IsWriteBlocked());
        EXPECT_EQ(tw->prefs().GetInt("totalKills", -1), -1);
        // The result reports the write to disk, not the change in memory: the set returns false,
        // yet the next read gives 5.
        EXPECT_FALSE(tw->prefs().SetInt("totalKills", 5));
        EXPECT_EQ(tw->prefs().GetInt("totalKills", -1), 5);  // kept for this run
        Preferences::Batch batch(tw->prefs());
        tw->prefs().SetInt("highestKills", 2);
        // A batch does not get round the block; its commit reports the failure too.
        EXPECT_FALSE(batch.Commit());
    }
    Log::SetSink(nullptr);
    // A replace by rename would have put a regular file here, so finding the same link with the
    // same target shows the path was left alone.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(std::filesystem::read_symlink(path), path);
    ASSERT_FALSE(lines.empty());
    // The log line has to carry the system's own reason, here the text for ELOOP.
    EXPECT_NE(lines[0].find(std::strerror(ELOOP)), std::string::npos) << lines[0];
    std::vector<std::string> files;
    // The link must be the only entry: no kept copy and no temporary file beside it.
    for (auto& e : std::filesystem::directory_iterator(dir.path())) files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"preferences.txt"});
}

TEST(Preferences, UnreadableForThePlayerMeansNotWritten) {
    // Root ignores the permission bits, so mode 0 would not make the read fail.
    if (geteuid() == 0) GTEST_SKIP() << "root reads files without permission";
    test::TempDir dir;
    const std::string path = dir.path() + "/preferences.txt";
    const std::string good = "# deadwave preferences v1\ntotalKills=5000\n";
    WriteText(path, good);
    // With no permissions the file exists but cannot be opened, which must not be taken for a
    // first launch.
    chmod(path.c_str(), 0);
    Log::SetSink([](LogLevel, const char*) {});
    {
        test::TestWorld tw({dir.path()});
        tw->prefs().SetInt("totalKills", 1);
    }
    Log::SetSink(nullptr);
    // Permission has to come back before the test itself can read the file.
    chmod(path.c_str(), 0600);
    // Had the failed read counted as a missing file, the set above would have replaced 5000 with
    // 1.
    EXPECT_EQ(ReadText(path), good);
}

// Special and oversized files in place of the preferences: defaults at once, the file moved aside
// (renamed, never copied), and the next write makes a sound file.
struct HostileCase {
    const char* name;
    // A plain function pointer, so the cases can only use lambdas without captures.
    void (*make)(const std::string& path);
};
class HostilePreferences : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePreferences, StartFromDefaultsWithoutHangingAndRecover) {
    test::TempDir dir;
    const std::string path = dir.path() + "/preferences.txt";
    // Must run before the world is built, since building it reads the file.
    GetParam().make(path);
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, const char* line) { lines.emplace_back(line); });
    // Getting past this line is part of the test: opening a FIFO that has no writer can block, and
    // /dev/zero never reaches an end.
    test::TestWorld tw({dir.path()});
    Log::SetSink(nullptr);
    EXPECT_EQ(tw->prefs().GetInt("highestKills", -5), -5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("preferences.txt.damaged-1"), std::string::npos) << lines[0];
    // symlink_status looks at the entry itself, so in the /dev/zero case it is the moved link that
    // is checked and not its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".damaged-1")));
    ASSERT_TRUE(tw->prefs().SetInt("highestKills", 3));
    test::TestWorld reread({dir.path()});
    EXPECT_EQ(reread->prefs().GetInt("highestKills", 0), 3);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, HostilePreferences,
    ::testing::Values(
        HostileCase{"DevZero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        HostileCase{"Fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
        HostileCase{"OverOneMebibyte",
                    [](const std::string& p) {
                        WriteText(p, "# deadwave preferences v1\n");
                        // One byte over the cap, the smallest size that is refused; the header is
                        // valid.
                        std::filesystem::resize_file(p, Preferences::kMaxFileBytes + 1);
                    }},
        HostileCase{"SparseGigabytes",
                    [](const std::string& p) {
                        WriteText(p, "x");
                        // 4 GiB. The ull suffix matters, as 4 << 30 does not fit in a 32-bit int.
                        std::filesystem::resize_file(p, 4ull << 30);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Preferences, AFileOfExactlyTheCapStillLoads) {
    test::TempDir dir;
    const std::string path = dir.path() + "/preferences.txt";
    std::string text = "# deadwave preferences v1\nhighestKills=12\n";
    // Pads with blank lines, which the parser accepts, to the exact cap: the largest size that
    // still loads.
    text.append(Preferences::kMaxFileBytes - text.size(), '\n');
    WriteText(path, text);
    test::TestWorld tw({dir.path()});
    EXPECT_EQ(tw->prefs().GetInt("highestKills", 0), 12);
}

TEST(Preferences, SecondDamagedFileTakesTheNextNumber) {
    test::TempDir dir;
    const std::string path = dir.path() + "/preferences.txt";
    Log::SetSink([](LogLevel, const char*) {});
    WriteText(path, "first damage");
    { test::TestWorld tw({dir.path()}); }
    // The first launch moved the damaged file away, so this creates a new one under the old name.
    WriteText(path, "second damage");
    { test::TestWorld tw({dir.path()}); }
    // A launch with nothing damaged keeps no further copy.
    { test::TestWorld tw({dir.path()}); }
    Log::SetSink(nullptr);
    // The first copy must survive the second damage, so a number already taken is never reused.
    EXPECT_EQ(ReadText(path + ".damaged-1"), "first damage");
    EXPECT_EQ(ReadText(path + ".damaged-2"), "second damage");
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-3"));
}

// A file written now carries an end line, so one cut at a line end is noticed; an older file
// without it still loads.
struct CutCase {
    const char* name;
    const char* text;
    // When true, the text must also give totalKills the value 123456, which the test checks for
    // each such case.
    bool loads;
};
class CutFiles : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutFiles, ACutFileIsDamagedAnOldOneLoads) {
    const CutCase& c = GetParam();
    std::map<std::string, int, std::less<>> values;
    EXPECT_EQ(Preferences::Parse(c.text, values), c.loads);
    if (c.loads) {
        EXPECT_EQ(values.at("totalKills"), 123456);
    } else {
        // A refused file gives no values at all, not even those read before the cut, such as
        // Music=1.
        EXPECT_TRUE(values.empty());
    }
}

// A v2 header makes the end line required, and nothing may follow it; a v1 header does not. The
// cut that leaves totalKills=12 shows why: 12 is a valid number on a complete line, so only the
// missing end line reveals the loss.
INSTANTIATE_TEST_SUITE_P(
    Texts, CutFiles,
    ::testing::Values(
        CutCase{"Whole", "# deadwave preferences v2\nMusic=1\ntotalKills=123456\n# end\n", true},
        CutCase{"WholeWithoutLastNewline", "# deadwave preferences v2\ntotalKills=123456\n# end", true},
        CutCase{"CutAfterTheLastValue", "# deadwave preferences v2\nMusic=1\ntotalKills=123456\n", false},
        CutCase{"CutInsideAValueAtALineEnd", "# deadwave preferences v2\nMusic=1\ntotalKills=12\n", false},
        CutCase{"CutInsideTheEndLine", "# deadwave preferences v2\ntotalKills=123456\n# en", false},
        CutCase{"SomethingAfterTheEnd", "# deadwave preferences v2\ntotalKills=123456\n# end\nMusic=1\n",
                false},
        CutCase{"OldFileWithoutEndLine", "# deadwave preferences v1\ntotalKills=123456\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Preferences, ACutFileOnDiskLoadsAsDamaged) {
    test::TempDir dir;
    const std::string path = dir.path() + "/preferences.txt";
    {
        test::TestWorld tw({dir.path()});
        tw->prefs().SetInt("Music", 1);
        tw->prefs().SetInt("totalKills", 123456);
    }
    std::string text = ReadText(path);
    // Keeps the first two digits, so the file ends in totalKills=12; the newline added below makes
    // that look like a whole line.
    const size_t cut = text.find("123456") + 2;
    WriteText(path, text.substr(0, cut) + "\n");
    Log::SetSink([](LogLevel, const char*) {});
    test::TestWorld tw({dir.path()});
    Log::SetSink(nullptr);
    // The result must be the default and not 12, the plausible but wrong number left in the file.
    EXPECT_EQ(tw->prefs().GetInt("totalKills", -1), -1);
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
}

// The changes of one operation reach the file together, in one replace.
TEST(Preferences, ABatchWritesItsChangesTogetherAtItsEnd) {
    test::TempDir dir;
    const std::string path = dir.path() + "/preferences.txt";
    test::TestWorld tw({dir.path()});
    tw->prefs().SetInt("totalKills", 10);
    const std::string before = ReadText(path);
    {
        Preferences::Batch outer(tw->prefs());
        tw->prefs().SetInt("totalKills", 17);
        {
            // Batches nest. This one ends before the file is compared below and must not write,
            // since the outer one is still open.
            Preferences::Batch inner(tw->prefs());
            tw->prefs().SetInt("highestKills", 7);
        }
        tw->prefs().SetInt("totalWaves", 3);
        EXPECT_EQ(tw->prefs().GetInt("totalKills"), 17);  // live values change at once
        EXPECT_EQ(ReadText(path), before);                // the file only at the end
    }
    // The outer batch has closed here, so a new world must find all three changes, the inner
    // batch's included.
    test::TestWorld reread({dir.path()});
    EXPECT_EQ(reread->prefs().GetInt("totalKills"), 17);
    EXPECT_EQ(reread->prefs().GetInt("highestKills"), 7);
    EXPECT_EQ(reread->prefs().GetInt("totalWaves"), 3);
}

TEST(Preferences, ABatchCommitsOnceAndAnEmptyOneWritesNothing) {
    test::TempDir dir;
    const std::string path = dir.path() + "/preferences.txt";
    test::TestWorld tw({dir.path()});
    { Preferences::Batch none(tw->prefs()); }
    // A batch without changes must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(path));
    Preferences::Batch batch(tw->prefs());
    tw->prefs().SetInt("Music", 0);
    // Writes now, though the batch object lives on to the end of the test.
    EXPECT_TRUE(batch.Commit());
    test::TestWorld reread({dir.path()});
    EXPECT_TRUE(reread->prefs().HasKey("Music"));
    // After the commit, writes go straight to the file again.
    tw->prefs().SetInt("Music", 1);
    // The batch is still in scope here, so the new value can only be on disk if the set after the
    // commit wrote it directly.
    test::TestWorld again({dir.path()});
    EXPECT_EQ(again->prefs().GetInt("Music"), 1);
}

TEST(Preferences, InvalidKeysAreRefused) {
    test::TempDir dir;
    test::TestWorld tw({dir.path()});
    Log::SetSink([](LogLevel, const char*) {});
    // An equals sign ends the key and a newline ends the entry, so such keys could not be read
    // back as they were set.
    for (const char* key : {"", "a=b", "line\nbreak", "sp ace"})
        EXPECT_FALSE(tw->prefs().SetInt(key, 1)) << key;
    Log::SetSink(nullptr);
    // A refused key must not cause a write either, so no file appears.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/preferences.txt"));
}

TEST(DataFolder, WholeFileWritesReplaceAtomically) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    const std::vector<uint8_t> first = {1, 2, 3}, second = {9, 8, 7, 6};
    // The second write goes to an existing file and must replace its content, not add to it.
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
    // Read without the leading slash although it was written with one: both spellings name the
    // same file.
    ASSERT_TRUE(folder.ReadAll("Bank.panda", read));
    EXPECT_EQ(read, second);
}

TEST(DataFolder, NamesThatLeaveTheFolderAreRefused) {
    test::TempDir dir;
    // The data folder is one level down, so a name that escaped it would land in the temporary
    // folder, where the check below can see it.
    DataFolder folder(dir.path() + "/data");
    Log::SetSink([](LogLevel, const char*) {});
    for (const char* name : {"../escape", "/../escape", "a/b", "..", ".", "", "bad\nname"}) {
        EXPECT_FALSE(DataFolder::IsValidName(name)) << name;
        EXPECT_FALSE(folder.WriteAtomic(name, "x", 1)) << name;
    }
    Log::SetSink(nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/escape"));
    // A single leading slash is accepted as part of the name; it does not make the path absolute.
    EXPECT_TRUE(DataFolder::IsValidName("/HeroData.sam"));
}

TEST(DataFolder, MissingFileReadsAsAbsent) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    // Starts with one element, so the last check shows that a failed read clears the output
    // instead of leaving old data in it.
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
    // A fixed seed gives the same mutations on each run, so a failure can be repeated.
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
            // The next edit picks an index from 0 to size - 1, so at least one character must
            // remain.
            if (s.empty()) s.push_back('x');
        }
        std::map<std::string, int, std::less<>> values, again;
        // A refusal is a valid outcome; only what parses has to survive the round trip.
        if (!Preferences::Parse(s, values)) continue;
        ++parsed;
        Preferences p;
        for (const auto& [k, v] : values) p.SetInt(k, v);
        ASSERT_TRUE(Preferences::Parse(p.Serialize(), again));
        // This also ties two rules together: a key that Parse accepts but SetInt refuses would be
        // missing here, so both must agree on what a valid key is.
        EXPECT_EQ(again, values);
    }
    EXPECT_GT(parsed, 0);  // some mutations (e.g. in a value's digits) stay valid
}

}  // namespace
}  // namespace dw
