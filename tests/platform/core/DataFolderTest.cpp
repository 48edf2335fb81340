// The data folder under hostile files: bounded non-blocking reads, damaged files renamed aside under
// fresh numbers, temporary files that never follow links and never outlive a killed writer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// Runs DataFolder against real files, links, pipes and folders in a temporary directory, and
// checks both what it returns and what remains on disk. Two tables pair a lambda that prepares a
// path with the expected outcome and feed the parameterised tests; the other tests lay out their
// files by hand. The helpers that write, read and list files do not use DataFolder, so a fault
// there cannot hide itself. LogCapture supplies the messages of calls that report their reason
// through the log.
std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces any earlier content, and the stream closes on return, so the file is complete before
// the next call looks at it.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

// Log lines of one block of code.
class LogCapture {
public:
    // The sink holds this object's address, so the capture has to stay where it was built until
    // its destructor removes the sink.
    LogCapture() {
        Log::SetSink([this](LogLevel, const char* line) { lines.emplace_back(line); });
    }
    // Clears the sink instead of restoring an earlier one, so captures cannot be nested.
    ~LogCapture() { Log::SetSink(nullptr); }
    std::string All() const {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
    std::vector<std::string> lines;
};

// A pid that ran a moment ago and has ended.
pid_t DeadPid() {
    const pid_t pid = fork();
    // _exit leaves without running the test program's exit handlers or flushing its copied output
    // buffers a second time.
    if (pid == 0) _exit(0);
    int status = 0;
    // Until it is waited for, an ended child remains as a zombie and its pid still counts as
    // existing.
    waitpid(pid, &status, 0);
    return pid;
}

// Returns bare names, dangling links included. Directory order is unspecified, so they are sorted
// to let tests compare the whole list.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The make function puts something at the given path, or nothing at all. It is a plain function
// pointer, so the lambdas in the table capture nothing.
struct ReadCase {
    const char* name;
    void (*make)(const std::string& path);
    size_t maxBytes;
    ReadStatus want;
};

// Missing means there is nothing to read, even behind a link; Damaged means something is there but
// it is not a regular file or exceeds the cap; Failed means the path could not be opened. With a
// cap of 5, "12345" just fits and "123456" is one byte over. The huge file is written first and
// then stretched to 8 GiB without storing that much data.
const ReadCase kReadCases[] = {
    {"RegularFile", [](const std::string& p) { WriteText(p, "12345"); }, 5, ReadStatus::Ok},
    {"OneByteOverTheCap", [](const std::string& p) { WriteText(p, "123456"); }, 5, ReadStatus::Damaged},
    {"EmptyFile", [](const std::string& p) { WriteText(p, ""); }, 5, ReadStatus::Ok},
    {"NoFile", [](const std::string&) {}, 5, ReadStatus::Missing},
    {"DanglingLink", [](const std::string& p) { fs::create_symlink(p + ".nowhere", p); }, 5,
     ReadStatus::Missing},
    {"LinkToARegularFile",
     [](const std::string& p) {
         WriteText(p + ".real", "abc");
         fs::create_symlink(p + ".real", p);
     },
     5, ReadStatus::Ok},
    {"LinkToDevZero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, 1 << 20,
     ReadStatus::Damaged},
    {"LinkToDevUrandom", [](const std::string& p) { fs::create_symlink("/dev/urandom", p); }, 1 << 20,
     ReadStatus::Damaged},
    {"Fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, 1 << 20,
     ReadStatus::Damaged},
    {"Folder", [](const std::string& p) { fs::create_directory(p); }, 1 << 20, ReadStatus::Damaged},
    {"HugeSparseFile", [](const std::string& p) { fs::resize_file((WriteText(p, "x"), p), 8ull << 30); },
     1 << 20, ReadStatus::Damaged},
    {"LinkLoop", [](const std::string& p) { fs::create_symlink(p, p); }, 1 << 20, ReadStatus::Failed},
};

class ReadChecked : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadChecked, ReadsOnlyBoundedRegularFilesAndNeverBlocks) {
    const ReadCase& c = GetParam();
    test::TempDir dir;
    DataFolder folder(dir.path());
    c.make(dir.path() + "/prefs.txt");
    // Starts with two stray bytes, so the checks below can tell that an unsuccessful read empties
    // the buffer.
    std::vector<uint8_t> out = {9, 9};
    const auto t0 = std::chrono::steady_clock::now();
    // The pipe has no writer, so an ordinary blocking open would wait here for ever, and the two
    // linked devices never reach an end of file.
    const ReadResult r = folder.ReadChecked("prefs.txt", c.maxBytes, out);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    EXPECT_EQ(r.status, c.want) << r.reason;
    if (r.status == ReadStatus::Ok) {
        EXPECT_LE(out.size(), c.maxBytes);
        EXPECT_TRUE(r.reason.empty());
    } else {
        EXPECT_TRUE(out.empty());
    }
    // A missing file is left out because it is an ordinary state that needs no explanation.
    if (r.status == ReadStatus::Failed || r.status == ReadStatus::Damaged) {
        EXPECT_FALSE(r.reason.empty());
    }
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, ReadChecked, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, UnreadableFileIsAFailureWithItsReasonNotAFirstLaunch) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads files without permission";
    test::TempDir dir;
    DataFolder folder(dir.path());
    const std::string path = dir.path() + "/prefs.txt";
    WriteText(path, "good");
    chmod(path.c_str(), 0);
    std::vector<uint8_t> out;
    const ReadResult r = folder.ReadChecked("prefs.txt", 100, out);
    // Permission is restored before the checks, so the file is readable again whatever their
    // outcome.
    chmod(path.c_str(), 0600);
    // Reporting this as Missing would let a caller take an existing save for a first launch.
    EXPECT_EQ(r.status, ReadStatus::Failed);
    EXPECT_NE(r.reason.find("denied"), std::string::npos) << r.reason;
}

TEST(DataFolder, DamagedFilesMoveAsideUnderTheNextFreeNumber) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    const std::string path = dir.path() + "/Bank.panda";
    WriteText(path, "first damage");
    // A leading slash in the name is accepted, and the returned name comes without it.
    EXPECT_EQ(folder.MoveDamagedAside("/Bank.panda"), "Bank.panda.damaged-1");
    EXPECT_FALSE(fs::exists(path));
    WriteText(path, "second damage");
    EXPECT_EQ(folder.MoveDamagedAside("/Bank.panda"), "Bank.panda.damaged-2");
    EXPECT_EQ(ReadText(path + ".damaged-1"), "first damage");
    EXPECT_EQ(ReadText(path + ".damaged-2"), "second damage");

    // A dangling link holds its number: the next copy goes above it and the link stays.
    fs::create_symlink(dir.path() + "/gone", path + ".damaged-3");
    WriteText(path, "third damage");
    EXPECT_EQ(folder.MoveDamagedAside("Bank.panda"), "Bank.panda.damaged-4");
    EXPECT_TRUE(fs::is_symlink(path + ".damaged-3"));
    EXPECT_EQ(ReadText(path + ".damaged-4"), "third damage");
    // Another file's copies do not count.
    WriteText(dir.path() + "/Other.panda.damaged-7", "x");
    // Bank.panda has copies up to 4, so the next is 5; the 7 belongs to Other.panda.
    WriteText(path, "fourth");
    EXPECT_EQ(folder.MoveDamagedAside("Bank.panda"), "Bank.panda.damaged-5");
}

TEST(DataFolder, OnlyTheNewestDamagedCopiesAreKeptAndNumberingNeverRunsOut) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    const std::string path = dir.path() + "/prefs.txt";
    // Numbering continues from the highest number present, so the first new copy is 1000 and no
    // lower gap is filled.
    WriteText(path + ".damaged-999", "old 999");
    for (int i = 0; i < DataFolder::kKeptDamagedCopies + 3; ++i) {
        WriteText(path, "damage " + std::to_string(i));
        const std::string kept = folder.MoveDamagedAside("prefs.txt");
        ASSERT_EQ(kept, "prefs.txt.damaged-" + std::to_string(1000 + i));
        EXPECT_EQ(ReadText(dir.path() + "/" + kept), "damage " + std::to_string(i));
    }
    std::vector<std::string> want;
    // The old 999 and the first three new copies have been pruned, so the list starts at 1003. The
    // numbers all have four digits, which keeps text order equal to number order.
    for (int i = 3; i < DataFolder::kKeptDamagedCopies + 3; ++i)
        want.push_back("prefs.txt.damaged-" + std::to_string(1000 + i));
    EXPECT_EQ(Entries(dir.path()), want);
}

TEST(DataFolder, AMissingFileIsNotMovedAside) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    LogCapture log;
    // An empty result says that nothing was moved; the cause goes to the log.
    EXPECT_EQ(folder.MoveDamagedAside("prefs.txt"), "");
    EXPECT_TRUE(Entries(dir.path()).empty());
    EXPECT_NE(log.All().find("No such file"), std::string::npos) << log.All();
}

TEST(DataFolder, WritesNeverFollowALinkPlantedAtTheTemporaryName) {
    test::TempDir dir;
    const std::string outside = dir.path() + "/outside.txt";
    WriteText(outside, "keep me");
    fs::create_directory(dir.path() + "/data");
    DataFolder folder(dir.path() + "/data");
    const std::string target = dir.path() + "/data/prefs.txt";
    const std::string pid = std::to_string(getpid());
    fs::create_symlink(outside, target + ".tmp-" + pid);
    // Together with the link above, this occupies the plain pid form and the first eight numbered
    // forms of the temporary name for this process.
    for (int n = 0; n < 8; ++n) fs::create_symlink(outside, target + ".tmp-" + pid + "-" + std::to_string(n));
    ASSERT_TRUE(folder.WriteAtomic("prefs.txt", "new", 3));
    // Had the writer opened one of the planted links, the new text would have ended up in this
    // file.
    EXPECT_EQ(ReadText(outside), "keep me");
    EXPECT_EQ(ReadText(target), "new");
    // ReadText follows links, so the matching content alone would not show that the target is a
    // file of its own.
    EXPECT_FALSE(fs::is_symlink(target));
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // saves are the player's alone
}

TEST(DataFolder, FailedWritesSayWhyAndLeaveNoTemporaryFile) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    fs::create_directory(dir.path() + "/prefs.txt");
    // The target is a folder with content, so the finished temporary file cannot be renamed over
    // it.
    WriteText(dir.path() + "/prefs.txt/inside", "x");
    LogCapture log;
    EXPECT_FALSE(folder.WriteAtomic("prefs.txt", "abc", 3));
    EXPECT_NE(log.All().find(std::strerror(EISDIR)), std::string::npos) << log.All();
    // Only the folder is left, so the temporary file was removed after the failure.
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.txt"});
    std::string why;
    // The static form hands its reason back through why, so no log capture is needed for it.
    EXPECT_FALSE(DataFolder::WriteAtomicAt(dir.path() + "/no/such/dir/r.json", "{}", 2, why));
    EXPECT_NE(why.find(std::strerror(ENOENT)), std::string::npos) << why;
}

TEST(DataFolder, StartUpRemovesOnlyTheTemporaryFilesOfEndedWriters) {
    test::TempDir dir;
    DataFolder folder(dir.path());
    const std::string dead = std::to_string(DeadPid());
    // The parent process is still running, so its pid stands for a writer that may be in the
    // middle of a save.
    const std::string live = std::to_string(getppid());
    for (const std::string& name :
         {"prefs.txt.tmp-" + dead + "-0", "Bank.panda.tmp-" + dead, "prefs.txt.tmp-" + dead + "-12"})
        WriteText(dir.path() + "/" + name, "torn");
    // The leftover may itself be a dangling link; it has to be removed without regard to its
    // target.
    fs::create_symlink("/nowhere", dir.path() + "/HeroData.sam.tmp-" + dead + "-1");
    // These stay because the suffix is no pid, the name is an ordinary save, or the writer is
    // alive. They are listed in sorted order to match Entries.
    const std::vector<std::string> kept = {"notes.tmp-x", "prefs.txt", "prefs.txt.tmp-" + live + "-0"};
    for (const std::string& name : kept) WriteText(dir.path() + "/" + name, "keep");
    std::string why;
    ASSERT_TRUE(folder.Prepare(why)) << why;
    EXPECT_EQ(Entries(dir.path()), kept);
}

// The make function receives the temporary directory and returns the folder path to try, creating
// an obstacle there first where the case needs one.
struct FolderCase {
    const char* name;
    std::string (*make)(const std::string& tmp);
    bool usable;
};

// Missing parent folders are expected to be created. The refused paths are a file, a path below a
// file, a device, and a place in /proc where no folder can be made.
const FolderCase kFolderCases[] = {
    {"NewNestedFolder", [](const std::string& t) { return t + "/a/b/c"; }, true},
    {"ExistingFolder", [](const std::string& t) { return t; }, true},
    {"AFile", [](const std::string& t) { return (WriteText(t + "/f", "x"), t + "/f"); }, false},
    {"UnderAFile", [](const std::string& t) { return (WriteText(t + "/f", "x"), t + "/f/data"); }, false},
    {"DevNull", [](const std::string&) { return std::string("/dev/null"); }, false},
    {"InsideProc", [](const std::string&) { return std::string("/proc/deadwave-test"); }, false},
};

class PrepareFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PrepareFolder, SaysWhySavesCannotBeKept) {
    test::TempDir dir;
    DataFolder folder(GetParam().make(dir.path()));
    std::string why;
    EXPECT_EQ(folder.Prepare(why), GetParam().usable) << why;
    // The reason is empty exactly when the folder is usable, so a caller can show it whenever
    // Prepare fails.
    EXPECT_EQ(why.empty(), GetParam().usable) << why;
}

INSTANTIATE_TEST_SUITE_P(Folders, PrepareFolder, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
