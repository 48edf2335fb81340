// The six save files on disk: round trips, first launch, and damaged files giving defaults with the
// damaged bytes kept beside the live file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "menu/save/MessageBytes.h"
#include "menu/save/NrbfWriter.h"
#include "menu/save/SaveFiles.h"
#include "menu/save/SaveRecordCodec.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Drives SaveFiles::Save and SaveFiles::Load against a real temporary directory and checks three
// things: the result code, the record in memory and the bytes on disk. A load ends as Loaded,
// Missing or Unreadable, and only Loaded may change the record. Expected bytes come from
// SaveRecordCodec::ToObject followed by NrbfWriter::Write, while hand-built messages supply the
// malformed input. A file refused for its content or its type is renamed to a numbered damaged
// name, but a file that cannot be opened stays in place and blocks saving until it loads again.
std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are on disk before the caller loads them. Existing content is truncated first.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& b) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class SaveFilesTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so dir has to be declared above it: members are initialised in declaration
    // order.
    DataFolder folder{dir.path()};
    std::string Path(std::string_view name) const { return folder.PathOf(name); }
};

TEST_F(SaveFilesTest, EveryRecordSurvivesASaveAndALoad) {
    CoinBank bank;
    bank.totalCoins = 4321;
    SaveExtraClass extra;
    extra.showReview = false;
    CurWeapon cur;
    cur.selectedWeapon = 9;
    // One entry more than the default 30, with the flags on the last index. The record loaded into
    // starts at 30 entries, so the comparison below also proves that the stored length wins over
    // the receiver's.
    HeroData heroes(31);
    heroes.heroBuy[30] = heroes.heroSelected[30] = true;
    MapData maps;
    maps.mapBuy[1] = true;
    WeaponData guns;
    guns.weaponBuy[3] = guns.weaponSelected[3] = true;
    ASSERT_TRUE(SaveFiles::Save(folder, bank));
    ASSERT_TRUE(SaveFiles::Save(folder, extra));
    ASSERT_TRUE(SaveFiles::Save(folder, cur));
    ASSERT_TRUE(SaveFiles::Save(folder, heroes));
    ASSERT_TRUE(SaveFiles::Save(folder, maps));
    ASSERT_TRUE(SaveFiles::Save(folder, guns));
    // The names are spelled out here instead of taken from the SaveFiles constants, so a changed
    // constant fails the test instead of silently orphaning existing saves.
    for (const char* name :
         {"Bank.panda", "Extra.panda", "CurWPNData.sam", "HeroData.sam", "MapData.sam", "WeaponData.sam"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() + "/" + name)) << name;

    CoinBank bank2;
    SaveExtraClass extra2;
    CurWeapon cur2;
    HeroData heroes2;
    MapData maps2;
    WeaponData guns2;
    EXPECT_EQ(SaveFiles::Load(folder, bank2), SaveFiles::LoadResult::Loaded);
    EXPECT_EQ(SaveFiles::Load(folder, extra2), SaveFiles::LoadResult::Loaded);
    EXPECT_EQ(SaveFiles::Load(folder, cur2), SaveFiles::LoadResult::Loaded);
    EXPECT_EQ(SaveFiles::Load(folder, heroes2), SaveFiles::LoadResult::Loaded);
    EXPECT_EQ(SaveFiles::Load(folder, maps2), SaveFiles::LoadResult::Loaded);
    EXPECT_EQ(SaveFiles::Load(folder, guns2), SaveFiles::LoadResult::Loaded);
    EXPECT_EQ(bank2.totalCoins, 4321);
    EXPECT_FALSE(extra2.showReview);
    EXPECT_EQ(cur2.selectedWeapon, 9);
    EXPECT_EQ(heroes2.heroBuy, heroes.heroBuy);
    EXPECT_EQ(heroes2.heroSelected, heroes.heroSelected);
    EXPECT_EQ(maps2.mapBuy, maps.mapBuy);
    EXPECT_EQ(guns2.weaponSelected, guns.weaponSelected);
}

TEST_F(SaveFilesTest, FirstLaunchLeavesEveryRecordAtItsDefaults) {
    CoinBank bank;
    // A value other than the default separates "left alone" from "reset": a load that cleared the
    // record before finding no file would give 0 here.
    bank.totalCoins = 55;
    SaveExtraClass extra;
    HeroData heroes;
    EXPECT_EQ(SaveFiles::Load(folder, bank), SaveFiles::LoadResult::Missing);
    EXPECT_EQ(SaveFiles::Load(folder, extra), SaveFiles::LoadResult::Missing);
    EXPECT_EQ(SaveFiles::Load(folder, heroes), SaveFiles::LoadResult::Missing);
    EXPECT_EQ(bank.totalCoins, 55);
    EXPECT_TRUE(extra.showReview);
    EXPECT_EQ(heroes.heroBuy.size(), 30u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a load never creates a file";
}

TEST_F(SaveFilesTest, ARunWithoutDataFolderReadsNothingAndWritesNothing) {
    // A default-constructed DataFolder has no directory. Joining a name to an empty path would
    // give a file at the filesystem root, which is what the last check of this test looks for.
    const DataFolder none;
    CoinBank bank;
    bank.totalCoins = 8;
    EXPECT_EQ(SaveFiles::Load(none, bank), SaveFiles::LoadResult::Missing);
    EXPECT_FALSE(SaveFiles::Save(none, bank));
    EXPECT_FALSE(std::filesystem::exists("/Bank.panda"));
}

// Damaged files: the record keeps its values, the live file is gone and its bytes are kept.
TEST_F(SaveFilesTest, DamagedFilesGiveDefaultsAndAreMovedAsideWhole) {
    MapData good;
    good.mapBuy = {true, true, true};
    std::vector<uint8_t> goodBytes = NrbfWriter::Write(SaveRecordCodec::ToObject(good));
    // A map file whose array record is an Int32 array, and one whose array claims 2^31-1 entries.
    auto mapFileWith = [](const std::function<void(MessageBytes&)>& array) {
        // The class record declares a single member, mapBuy, as a reference to object 3. The array
        // record appended by the callback therefore has to carry id 3, or the message would be
        // broken in a second way and the case would no longer test what its name says.
        MessageBytes m;
        m.Header().Library(2).U8(5).I32(1).Str("MapData").I32(1).Str("mapBuy").U8(7).U8(1).I32(2).Reference(
            3);
        array(m);
        return m.End().bytes;
    };
    // Id 3, length 3, then three 32-bit values. Length and reference are consistent, so only the
    // element type can cause the refusal.
    const std::vector<uint8_t> int32Array =
        mapFileWith([](MessageBytes& m) { m.U8(15).I32(3).I32(3).U8(8).I32(1).I32(1).I32(1); });
    // The declared length is followed by no elements at all. The reader has to hold the length
    // against the bytes that remain before it allocates, or this tiny file would ask for about two
    // billion entries.
    const std::vector<uint8_t> huge =
        mapFileWith([](MessageBytes& m) { m.U8(15).I32(3).I32(0x7fffffff).U8(1); });

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Every row has to end the same way, whichever stage refuses it. "Truncated" lacks just the
    // last byte, and "LargerThanASaveFile" is one byte over the cap, so both sit right at a
    // boundary.
    std::vector<Case> cases = {
        {"Empty", {}},
        {"Truncated", std::vector<uint8_t>(goodBytes.begin(), goodBytes.end() - 1)},
        {"WrongClass", NrbfWriter::Write(SaveRecordCodec::ToObject(CoinBank{}))},
        {"HugeArrayLength", huge},
        {"Int32ArrayWhereBooleanArrayBelongs", int32Array},
        {"Garbage", std::vector<uint8_t>(300, 0x5a)},
        {"LargerThanASaveFile", std::vector<uint8_t>(SaveFiles::kArrayFileCap + 1, 0)},
    };
    // Cuts the good message at every seventh byte: 0, 7, 14 and so on. The bound is strict, so the
    // complete message, which would load, is never among the cases.
    for (size_t n = 0; n < goodBytes.size(); n += 7)
        cases.push_back({"TruncatedEarly", std::vector<uint8_t>(goodBytes.begin(), goodBytes.begin() + n)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so the numbering of damaged copies starts at 1 every
        // time.
        TempDir d;
        const DataFolder f(d.path());
        WriteBytes(f.PathOf("/MapData.sam"), c.bytes);
        MapData maps;
        // The good map is all true, so a load that copied even part of a cut message before
        // failing would show up in this mixed pattern.
        maps.mapBuy = {false, true, false};
        EXPECT_EQ(SaveFiles::Load(f, maps), SaveFiles::LoadResult::Unreadable);
        EXPECT_EQ(maps.mapBuy, (std::vector<bool>{false, true, false}));
        EXPECT_FALSE(std::filesystem::exists(f.PathOf("/MapData.sam")));
        EXPECT_EQ(FileBytes(f.PathOf("MapData.sam.damaged-1")), c.bytes);
        // The next launch finds no file: a first launch again, without a second copy.
        EXPECT_EQ(SaveFiles::Load(f, maps), SaveFiles::LoadResult::Missing);
        EXPECT_FALSE(std::filesystem::exists(f.PathOf("MapData.sam.damaged-2")));
    }
}

TEST_F(SaveFilesTest, ATruncatedOrForeignFileAtEverySaveNameIsRefused) {
    CoinBank bank;
    bank.totalCoins = 77;
    const std::vector<uint8_t> bytes = NrbfWriter::Write(SaveRecordCodec::ToObject(bank));
    for (const std::string_view name :
         {SaveFiles::kBankFile, SaveFiles::kExtraFile, SaveFiles::kCurWeaponFile, SaveFiles::kHeroFile,
          SaveFiles::kMapFile, SaveFiles::kWeaponFile}) {
        SCOPED_TRACE(std::string(name));
        // The same 20 bytes of a bank message go under all six names. For the bank the file is
        // merely cut short; for the other five it also belongs to another class.
        WriteBytes(Path(name), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20));
    }
    CoinBank b;
    SaveExtraClass e;
    CurWeapon c;
    HeroData h;
    MapData m;
    WeaponData w;
    EXPECT_EQ(SaveFiles::Load(folder, b), SaveFiles::LoadResult::Unreadable);
    EXPECT_EQ(SaveFiles::Load(folder, e), SaveFiles::LoadResult::Unreadable);
    EXPECT_EQ(SaveFiles::Load(folder, c), SaveFiles::LoadResult::Unreadable);
    EXPECT_EQ(SaveFiles::Load(folder, h), SaveFiles::LoadResult::Unreadable);
    EXPECT_EQ(SaveFiles::Load(folder, m), SaveFiles::LoadResult::Unreadable);
    EXPECT_EQ(SaveFiles::Load(folder, w), SaveFiles::LoadResult::Unreadable);
    EXPECT_EQ(b.totalCoins, 0);
    EXPECT_TRUE(e.showReview);
    EXPECT_EQ(w.weaponBuy, std::vector<bool>(17, false));
}

TEST_F(SaveFilesTest, SomethingThatIsNotARegularFileIsMovedAsideWithoutBeingRead) {
    std::filesystem::create_directory(Path("/Bank.panda"));
    // Opening a FIFO for reading blocks until a writer appears, so Load must look at the file type
    // before it opens anything. If it did not, this test would hang instead of failing.
    mkfifo(Path("/Extra.panda").c_str(), 0600);
    CoinBank bank;
    bank.totalCoins = 12;
    SaveExtraClass extra;
    EXPECT_EQ(SaveFiles::Load(folder, bank), SaveFiles::LoadResult::Unreadable);
    EXPECT_EQ(SaveFiles::Load(folder, extra), SaveFiles::LoadResult::Unreadable);  // no blocking read
    EXPECT_EQ(bank.totalCoins, 12);
    // Both entries keep their type under the new name, which shows they were renamed and not
    // copied.
    EXPECT_TRUE(std::filesystem::is_directory(Path("Bank.panda.damaged-1")));
    EXPECT_TRUE(std::filesystem::is_fifo(Path("Extra.panda.damaged-1")));
    // With the odd files out of the way, the next save writes a good file.
    ASSERT_TRUE(SaveFiles::Save(folder, bank));
    CoinBank back;
    EXPECT_EQ(SaveFiles::Load(folder, back), SaveFiles::LoadResult::Loaded);
    EXPECT_EQ(back.totalCoins, 12);
}

TEST_F(SaveFilesTest, AFileThatCannotBeReadIsNeverOverwrittenThatRun) {
    // Root passes permission checks, so chmod to 0 would not make the file unreadable and the test
    // would prove nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root reads files whatever their mode";
    CoinBank rich;
    rich.totalCoins = 5000;
    ASSERT_TRUE(SaveFiles::Save(folder, rich));
    const std::vector<uint8_t> before = FileBytes(Path("/Bank.panda"));
    ASSERT_EQ(chmod(Path("/Bank.panda").c_str(), 0), 0);
    CoinBank bank;
    // The result is the same as for a damaged file, but nothing is moved: the bytes were never
    // seen, so they may be perfectly good. The later chmod on the same path succeeds only because
    // the file is still there.
    EXPECT_EQ(SaveFiles::Load(folder, bank), SaveFiles::LoadResult::Unreadable);
    EXPECT_EQ(bank.totalCoins, CoinBank{}.totalCoins);
    CoinBank poorer;
    poorer.totalCoins = 3;
    EXPECT_FALSE(SaveFiles::Save(folder, poorer)) << "the player's good file must survive";
    ASSERT_EQ(chmod(Path("/Bank.panda").c_str(), 0600), 0);
    EXPECT_EQ(FileBytes(Path("/Bank.panda")), before);
    // Once it reads again, saving works again.
    EXPECT_EQ(SaveFiles::Load(folder, bank), SaveFiles::LoadResult::Loaded);
    EXPECT_TRUE(SaveFiles::Save(folder, poorer));
}

TEST_F(SaveFilesTest, ASaveReplacesOlderLongerContentWhole) {
    HeroData many(200);
    many.heroBuy.assign(200, true);
    ASSERT_TRUE(SaveFiles::Save(folder, many));
    const HeroData few;
    ASSERT_TRUE(SaveFiles::Save(folder, few));
    // Compares the whole file, so any tail left over from the 200-entry message would fail even if
    // a reader ignored it.
    EXPECT_EQ(FileBytes(Path("/HeroData.sam")), NrbfWriter::Write(SaveRecordCodec::ToObject(few)));
    // Starts at 200 entries to show that a load also shrinks the receiver's arrays, here to the
    // stored 30.
    HeroData back(200);
    EXPECT_EQ(SaveFiles::Load(folder, back), SaveFiles::LoadResult::Loaded);
    EXPECT_EQ(back.heroBuy, std::vector<bool>(30, false));
}

}  // namespace
}  // namespace dw::test
