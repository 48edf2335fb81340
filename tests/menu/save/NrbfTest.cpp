// The save files' message format: the six records as a standard formatter lays them out, the
// variations a conforming writer may choose, and every kind of damage the reader must refuse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/save/MessageBytes.h"
#include "menu/save/NrbfReader.h"
#include "menu/save/NrbfWriter.h"
#include "menu/save/SaveRecordCodec.h"

namespace dw::test {
namespace {

// Hand-built messages go through NrbfReader and then SaveRecordCodec, and the outcome is compared
// with the expected record or refusal. ClassHead writes the class part, and ScalarFile,
// TwoArrayFile and MapFile wrap it into whole messages. These serve as reader input and, given the
// writer's library name, as the exact bytes NrbfWriter must produce. ReadOk and ReadFails check
// the first stage, the message itself; FromObject checks the second, class and members. The
// variant and damage tables hold functions that each build one message, run in a loop under the
// case's name.
std::vector<bool> Pattern(size_t n, size_t every) {
    std::vector<bool> v(n, false);
    for (size_t i = 0; i < n; i += every) v[i] = true;
    return v;
}

// A class record with member types, for members that are all primitive or all Boolean arrays.
MessageBytes& ClassHead(MessageBytes& m, std::string_view name,
                        std::initializer_list<std::string_view> members,
                        std::initializer_list<std::pair<uint8_t, uint8_t>> types, int32_t libraryId = 2) {
    // The root object gets id 1, which matches the default of Header. The member values are not
    // written here; the caller must append one per member, in the order of the names.
    m.U8(5).I32(1).Str(name).I32(static_cast<int32_t>(members.size()));
    for (std::string_view s : members) m.Str(s);
    // The type bytes of all members come first and their additional bytes after them, not pair by
    // pair: two Boolean arrays give 7, 7, 1, 1.
    for (const auto& t : types) m.U8(t.first);
    for (const auto& t : types) m.U8(t.second);
    return m.I32(libraryId);
}

// The first byte is the kind of member and the second narrows it down: 0 is a primitive and 7 a
// primitive array, while 8 means Int32 and 1 means Boolean.
constexpr std::pair<uint8_t, uint8_t> kInt32{0, 8}, kBool{0, 1}, kBoolArray{7, 1};

// Builds a whole message for a class with one primitive member, whose value stands directly after
// the class head without a reference.
std::vector<uint8_t> ScalarFile(std::string_view cls, std::string_view member,
                                std::pair<uint8_t, uint8_t> type, int32_t value,
                                std::string_view library = MessageBytes::kOtherLibrary) {
    MessageBytes m;
    m.Header().Library(2, library);
    ClassHead(m, cls, {member}, {type});
    if (type == kInt32) {
        m.I32(value);
    } else {
        // A Boolean takes one byte where an Int32 takes four, so writing the wrong width would
        // shift the end record.
        m.U8(static_cast<uint8_t>(value));
    }
    return m.End().bytes;
}

// The class holds only references to ids 3 and 4, and the arrays follow as records of their own.
// Ids 1 and 2 are already taken by the root object and the library.
std::vector<uint8_t> TwoArrayFile(std::string_view cls, std::string_view a, std::string_view b,
                                  const std::vector<bool>& va, const std::vector<bool>& vb,
                                  std::string_view library = MessageBytes::kOtherLibrary) {
    MessageBytes m;
    m.Header().Library(2, library);
    ClassHead(m, cls, {a, b}, {kBoolArray, kBoolArray}).Reference(3).Reference(4);
    return m.BoolArray(3, va).BoolArray(4, vb).End().bytes;
}

// The one-array form of the same layout: the class refers to id 3 and a single array record
// follows.
std::vector<uint8_t> MapFile(const std::vector<bool>& v,
                             std::string_view library = MessageBytes::kOtherLibrary) {
    MessageBytes m;
    m.Header().Library(2, library);
    ClassHead(m, "MapData", {"mapBuy"}, {kBoolArray}).Reference(3);
    return m.BoolArray(3, v).End().bytes;
}

// A failed read is recorded but does not stop the test, because a function that returns a value
// cannot use ASSERT. The caller then goes on with whatever the object holds.
NrbfObject ReadOk(const std::vector<uint8_t>& bytes) {
    NrbfObject o;
    std::string why;
    EXPECT_TRUE(NrbfReader::Read(bytes, o, why)) << why;
    return o;
}

// A refusal must do three things: return false, give a reason and leave the object without
// members. The reason is returned, though the tests here only need it to be non-empty.
std::string ReadFails(const std::vector<uint8_t>& bytes) {
    NrbfObject o;
    std::string why;
    EXPECT_FALSE(NrbfReader::Read(bytes, o, why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(o.members.empty()) << "a refused message leaves nothing behind";
    return why;
}

// ---- the six files as a standard formatter writes them ----------------------------------------

TEST(NrbfGoldenBytes, SixFilesWithAnotherLibraryNameDecodeToTheirRecords) {
    // A step of 29 over 30 entries sets only the first and the last, indexes 0 and 29; the step of
    // 16 over 17 below does the same. A decoder that is off by one at either end would fail.
    const std::vector<bool> heroBuy = Pattern(30, 3), heroSel = Pattern(30, 29);
    const std::vector<bool> wBuy = Pattern(17, 2), wSel = Pattern(17, 16);
    std::string why;
    {
        CoinBank r;
        ASSERT_TRUE(
            SaveRecordCodec::FromObject(ReadOk(ScalarFile("CoinBank", "totalCoins", kInt32, 1234)), r, why));
        EXPECT_EQ(r.totalCoins, 1234);
    }
    {
        SaveExtraClass r;
        ASSERT_TRUE(SaveRecordCodec::FromObject(ReadOk(ScalarFile("SaveExtraClass", "showReview", kBool, 0)),
                                                r, why));
        EXPECT_FALSE(r.showReview);
    }
    {
        CurWeapon r;
        ASSERT_TRUE(SaveRecordCodec::FromObject(ReadOk(ScalarFile("CurWeapon", "selectedWeapon", kInt32, 16)),
                                                r, why));
        EXPECT_EQ(r.selectedWeapon, 16);
    }
    {
        HeroData r;
        const NrbfObject o = ReadOk(TwoArrayFile("HeroData", "heroBuy", "heroSelected", heroBuy, heroSel));
        ASSERT_TRUE(SaveRecordCodec::FromObject(o, r, why)) << why;
        EXPECT_EQ(r.heroBuy, heroBuy);
        EXPECT_EQ(r.heroSelected, heroSel);
        // The reader reports the library name as it found it and does not insist on the one the
        // writer uses.
        EXPECT_EQ(o.libraryName, MessageBytes::kOtherLibrary);
    }
    {
        MapData r;
        ASSERT_TRUE(SaveRecordCodec::FromObject(ReadOk(MapFile({true, false, true})), r, why));
        EXPECT_EQ(r.mapBuy, (std::vector<bool>{true, false, true}));
    }
    {
        WeaponData r;
        ASSERT_TRUE(SaveRecordCodec::FromObject(
            ReadOk(TwoArrayFile("WeaponData", "weaponBuy", "weaponSelected", wBuy, wSel)), r, why));
        EXPECT_EQ(r.weaponBuy, wBuy);
        EXPECT_EQ(r.weaponSelected, wSel);
    }
}

TEST(NrbfGoldenBytes, WriterProducesTheStandardLayoutWithOurLibraryName) {
    const std::string_view lib = NrbfWriter::kLibraryName;
    CoinBank bank;
    // A negative balance checks the byte order and the sign: -7 is stored as f9 ff ff ff.
    bank.totalCoins = -7;
    EXPECT_EQ(NrbfWriter::Write(SaveRecordCodec::ToObject(bank)),
              ScalarFile("CoinBank", "totalCoins", kInt32, -7, lib));
    SaveExtraClass extra;
    // The record is written untouched, so the expected byte 1 also fixes the default of showReview
    // as true.
    EXPECT_EQ(NrbfWriter::Write(SaveRecordCodec::ToObject(extra)),
              ScalarFile("SaveExtraClass", "showReview", kBool, 1, lib));
    CurWeapon cur;
    cur.selectedWeapon = 5;
    EXPECT_EQ(NrbfWriter::Write(SaveRecordCodec::ToObject(cur)),
              ScalarFile("CurWeapon", "selectedWeapon", kInt32, 5, lib));
    HeroData heroes;
    // Index 29 is written without resizing, so a default HeroData must have at least 30 entries.
    // The same holds below for index 2 of the maps and index 16 of the weapons.
    heroes.heroBuy[0] = heroes.heroSelected[0] = heroes.heroBuy[29] = true;
    EXPECT_EQ(NrbfWriter::Write(SaveRecordCodec::ToObject(heroes)),
              TwoArrayFile("HeroData", "heroBuy", "heroSelected", heroes.heroBuy, heroes.heroSelected, lib));
    MapData maps;
    maps.mapBuy[2] = true;
    EXPECT_EQ(NrbfWriter::Write(SaveRecordCodec::ToObject(maps)), MapFile(maps.mapBuy, lib));
    WeaponData guns;
    guns.weaponBuy[16] = guns.weaponSelected[16] = true;
    EXPECT_EQ(
        NrbfWriter::Write(SaveRecordCodec::ToObject(guns)),
        TwoArrayFile("WeaponData", "weaponBuy", "weaponSelected", guns.weaponBuy, guns.weaponSelected, lib));
}

// ---- round trips ------------------------------------------------------------------------------

template <class Record>
Record RoundTrip(const Record& r) {
    // Takes a record through all four steps: to an object, to bytes, back to an object and into a
    // fresh record.
    NrbfObject o;
    std::string why;
    EXPECT_TRUE(NrbfReader::Read(NrbfWriter::Write(SaveRecordCodec::ToObject(r)), o, why)) << why;
    // This starts at its default size, so for records of another length FromObject has to take the
    // length from the message.
    Record back;
    EXPECT_TRUE(SaveRecordCodec::FromObject(o, back, why)) << why;
    return back;
}

TEST(NrbfRoundTrip, EveryRecordComesBackAsWritten) {
    // The smallest and largest values fill all four bytes, which would expose a lost sign or a
    // dropped high byte.
    for (const int32_t coins : {0, 1, -1, INT32_MAX, INT32_MIN}) {
        CoinBank b;
        b.totalCoins = coins;
        EXPECT_EQ(RoundTrip(b).totalCoins, coins);
        CurWeapon c;
        c.selectedWeapon = coins;
        EXPECT_EQ(RoundTrip(c).selectedWeapon, coins);
    }
    for (const bool show : {false, true}) {
        SaveExtraClass e;
        e.showReview = show;
        EXPECT_EQ(RoundTrip(e).showReview, show);
    }
    for (const size_t heroes : {size_t{0}, size_t{30}, size_t{31}, size_t{200}}) {
        HeroData h(heroes);
        // The pattern is sized from the record and not from the requested count, so the test does
        // not assume what the constructor makes of a request for 0.
        h.heroBuy = Pattern(h.heroBuy.size(), 2);
        h.heroSelected = Pattern(h.heroSelected.size(), 7);
        const HeroData back = RoundTrip(h);
        EXPECT_EQ(back.heroBuy, h.heroBuy);
        EXPECT_EQ(back.heroSelected, h.heroSelected);
    }
    MapData m(5);
    m.mapBuy = {true, false, false, true, true};
    EXPECT_EQ(RoundTrip(m).mapBuy, m.mapBuy);
    WeaponData w;
    w.weaponBuy = Pattern(17, 4);
    // A step as long as the array sets index 0 alone.
    w.weaponSelected = Pattern(17, 17);
    EXPECT_EQ(RoundTrip(w).weaponBuy, w.weaponBuy);
    EXPECT_EQ(RoundTrip(w).weaponSelected, w.weaponSelected);
}

// ---- what a conforming writer may do differently ----------------------------------------------

struct Variant {
    const char* name;
    // The bytes are built by a function only when the case runs, so anything that fails meanwhile
    // is reported under the case's name.
    std::function<std::vector<uint8_t>()> bytes;
};

// The two arrays differ at indexes 0 and 3, so a decoder that swaps the members cannot pass.
const std::vector<bool> kBuy = {true, false, true, true}, kSel = {false, false, true, false};

// Each entry encodes the same two arrays, kBuy and kSel, in a different legal way, so one pair of
// comparisons serves them all.
std::vector<Variant> Variants() {
    return {
        {"MembersInOtherOrder",
         [] {
             MessageBytes m;
             m.Header().Library(2);
             // Here id 3 belongs to heroSelected and id 4 to heroBuy. A decoder that went by
             // position instead of by name would exchange the two.
             ClassHead(m, "HeroData", {"heroSelected", "heroBuy"}, {kBoolArray, kBoolArray})
                 .Reference(3)
                 .Reference(4);
             return m.BoolArray(3, kSel).BoolArray(4, kBuy).End().bytes;
         }},
        {"BinaryArrays",
         [] {
             MessageBytes m;
             m.Header().Library(2);
             ClassHead(m, "HeroData", {"heroBuy", "heroSelected"}, {kBoolArray, kBoolArray})
                 .Reference(3)
                 .Reference(4);
             // These arrays use record type 7, the general array form, where the standard files
             // use type 15.
             return m.BinaryBoolArray(3, kBuy).BinaryBoolArray(4, kSel).End().bytes;
         }},
        {"ArraysInline",
         [] {
             MessageBytes m;
             m.Header().Library(2);
             // No references follow the class head: the array records themselves stand where the
             // member values belong, so they must be taken as the members.
             ClassHead(m, "HeroData", {"heroBuy", "heroSelected"}, {kBoolArray, kBoolArray});
             return m.BoolArray(3, kBuy).BinaryBoolArray(4, kSel).End().bytes;
         }},
        {"OtherIdsAndArraysInReverseOrder",
         [] {
             MessageBytes m;
             m.Header(7).Library(40);
             // ClassHead always gives the object id 1, so this head is written out by hand to use
             // root id 7 and library id 40.
             m.U8(5)
                 .I32(7)
                 .Str("HeroData")
                 .I32(2)
                 .Str("heroBuy")
                 .Str("heroSelected")
                 .U8(7)
                 .U8(7)
                 .U8(1)
                 .U8(1)
                 .I32(40);
             // The first member refers to id 90, yet array 80 arrives first. References must be
             // resolved by id once the arrays are known, not by order of arrival.
             m.Reference(90).Reference(80);
             return m.BoolArray(80, kSel).BoolArray(90, kBuy).End().bytes;
         }},
        {"ObjectTypedMembers",
         [] {
             MessageBytes m;
             m.Header().Library(2);
             ClassHead(m, "HeroData", {"heroBuy", "heroSelected"}, {{2, 0}, {2, 0}});
             // Object-typed members carry no additional type information.
             m.bytes.erase(m.bytes.end() - 6, m.bytes.end());
             // The six bytes cut off above were two additional type bytes and the four bytes of
             // the library id, so the id has to be written again before the values.
             m.I32(2).Reference(3).Reference(4);
             return m.BoolArray(3, kBuy).BoolArray(4, kSel).End().bytes;
         }},
        {"MembersWithoutTypesAndASecondLibrary",
         [] {
             MessageBytes m;
             // The unused library comes first, so the class must find its library by id 2 and not
             // by taking the first one declared.
             m.Header().Library(5, "Unused, Version=0.0.0.0").Library(2);
             // Record type 3 lists member names without types. What each member holds is known
             // only from the array its reference leads to.
             m.U8(3).I32(1).Str("HeroData").I32(2).Str("heroBuy").Str("heroSelected").I32(2);
             m.Reference(3).Reference(4);
             return m.BoolArray(3, kBuy).BoolArray(4, kSel).End().bytes;
         }},
        {"OffsetBinaryArrayWithLowerBoundZero",
         [] {
             MessageBytes m;
             m.Header().Library(2);
             ClassHead(m, "HeroData", {"heroBuy", "heroSelected"}, {kBoolArray, kBoolArray})
                 .Reference(3)
                 .Reference(4);
             // Kind 3 carries a lower bound after the length: rank 1, length 4, bound 0. A reader
             // that skipped the bound would take its four bytes for type information and values.
             m.U8(7).I32(3).U8(3).I32(1).I32(4).I32(0).U8(0).U8(1).Bools(kBuy);
             return m.BoolArray(4, kSel).End().bytes;
         }},
        {"OlderBytesAfterTheEnd",
         [] {
             MessageBytes m;
             m.Header().Library(2);
             ClassHead(m, "HeroData", {"heroBuy", "heroSelected"}, {kBoolArray, kBoolArray})
                 .Reference(3)
                 .Reference(4);
             // The three bytes after the end record would not form a valid record, so the reader
             // must stop at the end record and ignore what follows.
             return m.BoolArray(3, kBuy).BoolArray(4, kSel).End().U8(15).U8(0xff).U8(0x42).bytes;
         }},
    };
}

TEST(NrbfReaderAccepts, ConformingVariantsOfTheHeroFile) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        HeroData r;
        std::string why;
        ASSERT_TRUE(SaveRecordCodec::FromObject(ReadOk(v.bytes()), r, why)) << why;
        EXPECT_EQ(r.heroBuy, kBuy);
        EXPECT_EQ(r.heroSelected, kSel);
    }
}

TEST(NrbfReaderAccepts, TypedPrimitiveInAnObjectMember) {
    MessageBytes m;
    m.Header().Library(2);
    // The member is declared as an object, so its value brings its own type. The first 8 after the
    // library id is the record type and the second is the primitive type Int32, followed by the
    // value 77.
    m.U8(5).I32(1).Str("CoinBank").I32(1).Str("totalCoins").U8(2).I32(2).U8(8).U8(8).I32(77).End();
    CoinBank r;
    std::string why;
    ASSERT_TRUE(SaveRecordCodec::FromObject(ReadOk(m.bytes), r, why)) << why;
    EXPECT_EQ(r.totalCoins, 77);
}

// ---- damage -----------------------------------------------------------------------------------

TEST(NrbfReaderRefuses, EveryTruncationOfEverySixFile) {
    const std::vector<std::vector<uint8_t>> files = {
        ScalarFile("CoinBank", "totalCoins", kInt32, 1234),
        ScalarFile("SaveExtraClass", "showReview", kBool, 1),
        ScalarFile("CurWeapon", "selectedWeapon", kInt32, 3),
        TwoArrayFile("HeroData", "heroBuy", "heroSelected", Pattern(30, 3), Pattern(30, 5)),
        MapFile({true, true, false}),
        TwoArrayFile("WeaponData", "weaponBuy", "weaponSelected", Pattern(17, 2), Pattern(17, 3)),
    };
    for (const auto& full : files) {
        // The complete file has to read first; otherwise the failures below would prove nothing
        // about the cut.
        ReadOk(full);
        // The lengths run from an empty message to one that lacks only its last byte, the end
        // record.
        for (size_t n = 0; n < full.size(); ++n) {
            SCOPED_TRACE(n);
            ReadFails(std::vector<uint8_t>(full.begin(), full.begin() + static_cast<ptrdiff_t>(n)));
        }
    }
}

struct Damage {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
};

std::vector<Damage> Damages() {
    // Writes an intact hero head that refers to ids 3 and 4, lets the case add the arrays, and
    // closes the message, so any damage lies in the array part alone.
    auto heroWith = [](const std::function<void(MessageBytes&)>& arrays) {
        MessageBytes m;
        m.Header().Library(2);
        ClassHead(m, "HeroData", {"heroBuy", "heroSelected"}, {kBoolArray, kBoolArray})
            .Reference(3)
            .Reference(4);
        arrays(m);
        return m.End().bytes;
    };
    return {
        {"HugeArrayLength",
         [&] {
             // The length claims 2147483647 values and one follows, so it has to be checked
             // against the bytes that remain.
             return heroWith([](MessageBytes& m) { m.U8(15).I32(3).I32(0x7fffffff).U8(1).Bools({true}); });
         }},
        {"NegativeArrayLength",
         [&] { return heroWith([](MessageBytes& m) { m.U8(15).I32(3).I32(-1).U8(1); }); }},
        {"Int32ArrayWhereBooleanArrayBelongs",
         [&] {
             return heroWith([](MessageBytes& m) {
                 // This array is well formed, with one Int32 of value 1; only its element type is
                 // wrong for the member.
                 m.U8(15).I32(3).I32(1).U8(8).I32(1);
                 m.BoolArray(4, kSel);
             });
         }},
        {"BooleanValueTwo",
         [&] {
             return heroWith(
                 [](MessageBytes& m) { m.BoolArray(3, kBuy).U8(15).I32(4).I32(2).U8(1).U8(0).U8(2); });
         }},
        {"UnreferencedExtraArrayInsideTheMessage",
         [&] {
             // Both members are satisfied, but nothing refers to id 5.
             return heroWith(
                 [](MessageBytes& m) { m.BoolArray(3, kBuy).BoolArray(4, kSel).BoolArray(5, kSel); });
         }},
        {"ReferenceWithoutArray", [&] { return heroWith([](MessageBytes& m) { m.BoolArray(3, kBuy); }); }},
        {"ObjectIdUsedTwice",
         [&] {
             return heroWith(
                 [](MessageBytes& m) { m.BoolArray(3, kBuy).BoolArray(3, kSel).BoolArray(4, kSel); });
         }},
        {"UnknownRecordType",
         [&] { return heroWith([](MessageBytes& m) { m.BoolArray(3, kBuy).U8(0x20).BoolArray(4, kSel); }); }},
        {"StringRecordInsideTheMessage",
         [&] {
             return heroWith(
                 [](MessageBytes& m) { m.BoolArray(3, kBuy).U8(6).I32(9).Str("x").BoolArray(4, kSel); });
         }},
        {"RectangularArray",
         [&] {
             return heroWith([](MessageBytes& m) {
                 // Two dimensions of length 2 match the four values that follow, so the message is
                 // refused for its shape and not for a lack of bytes.
                 m.U8(7).I32(3).U8(2).I32(2).I32(2).I32(2).U8(0).U8(1).Bools(kBuy);
                 m.BoolArray(4, kSel);
             });
         }},
        {"NoRootObject", [] { return MessageBytes().Header().Library(2).End().bytes; }},
        {"NoHeader",
         [] {
             auto b = ScalarFile("CoinBank", "totalCoins", kInt32, 1);
             // The header is 17 bytes long: one type byte and four Int32 values.
             b.erase(b.begin(), b.begin() + 17);
             return b;
         }},
        {"OtherVersion",
         [] {
             auto b = ScalarFile("CoinBank", "totalCoins", kInt32, 1);
             // Index 9 is the lowest byte of the major version, after the type byte and two Int32
             // values.
             b[9] = 2;
             return b;
         }},
        {"RootIdOfAnotherObject",
         [] {
             auto b = ScalarFile("CoinBank", "totalCoins", kInt32, 1);
             // Index 1 is the lowest byte of the root id. The header now names object 9 while the
             // class has id 1.
             b[1] = 9;
             return b;
         }},
        {"ClassOfAnUnknownLibrary",
         [] {
             MessageBytes m;
             m.Header().Library(2);
             // The class refers to library 3, but only library 2 is declared.
             ClassHead(m, "CoinBank", {"totalCoins"}, {kInt32}, 3).I32(1);
             return m.End().bytes;
         }},
        {"MemberNameTwice",
         [] {
             MessageBytes m;
             m.Header().Library(2);
             ClassHead(m, "HeroData", {"heroBuy", "heroBuy"}, {kBoolArray, kBoolArray})
                 .Reference(3)
                 .Reference(4);
             return m.BoolArray(3, kBuy).BoolArray(4, kSel).End().bytes;
         }},
        {"NullArray",
         [] {
             MessageBytes m;
             m.Header().Library(2);
             ClassHead(m, "MapData", {"mapBuy"}, {kBoolArray}).U8(10);
             return m.End().bytes;
         }},
        {"HugeMemberCount",
         [] {
             MessageBytes m;
             // The count claims 1073741824 members and only the end record follows.
             m.Header().Library(2).U8(5).I32(1).Str("CoinBank").I32(0x40000000);
             return m.End().bytes;
         }},
        {"StringLengthBeyondTheBytes",
         [] {
             MessageBytes m;
             // Each length byte gives seven bits while its top bit is set: four times 0xff and
             // then 0x07 make 2147483647, with only two bytes left to read.
             m.Header().U8(12).I32(2).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x07).U8('a');
             return m.End().bytes;
         }},
        {"StringThatIsNotUtf8",
         [] {
             MessageBytes m;
             m.Header().Library(2);
             // The byte 0xff cannot occur anywhere in UTF-8.
             ClassHead(m, "Coin\xff", {"totalCoins"}, {kInt32}).I32(1);
             return m.End().bytes;
         }},
        {"SystemClassRoot",
         [] {
             MessageBytes m;
             // A class record of type 4 names no library, so the member value follows its type
             // bytes directly.
             m.Header().U8(4).I32(1).Str("System.Int32").I32(1).Str("m_value").U8(0).U8(8).I32(5);
             return m.End().bytes;
         }},
    };
}

TEST(NrbfReaderRefuses, DamagedAndForeignMessages) {
    for (const Damage& d : Damages()) {
        SCOPED_TRACE(d.name);
        ReadFails(d.bytes());
    }
}

// The reader takes any class the message holds; the record decoding refuses the wrong one.
TEST(NrbfRecordDecoding, RefusesTheWrongClassAndWrongMembers) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // These messages are all well formed, and ReadOk expects the reader to take them; the refusal
    // has to come from FromObject.
    const Case cases[] = {
        {"WrongClassName", ScalarFile("PiggyBank", "totalCoins", kInt32, 5)},
        {"RecordOfAnotherFile", ScalarFile("CurWeapon", "selectedWeapon", kInt32, 5)},
        {"WrongMemberName", ScalarFile("CoinBank", "coins", kInt32, 5)},
        {"BooleanWhereInt32Belongs", ScalarFile("CoinBank", "totalCoins", kBool, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoinBank bank;
        // None of the cases carries 99, so a value written before the refusal would show.
        bank.totalCoins = 99;
        std::string why;
        EXPECT_FALSE(SaveRecordCodec::FromObject(ReadOk(c.bytes), bank, why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(bank.totalCoins, 99) << "a refused record leaves the target as it was";
    }
    MessageBytes extra;
    extra.Header().Library(2);
    // The expected member is present and valid, yet one member too many is enough for a refusal.
    ClassHead(extra, "CoinBank", {"totalCoins", "bonus"}, {kInt32, kInt32}).I32(1).I32(2);
    CoinBank bank;
    std::string why;
    EXPECT_FALSE(SaveRecordCodec::FromObject(ReadOk(extra.End().bytes), bank, why));

    MessageBytes intForArray;
    intForArray.Header().Library(2);
    // The 3 is a plain Int32 value here, not a reference to an array.
    ClassHead(intForArray, "MapData", {"mapBuy"}, {kInt32}).I32(3);
    MapData maps;
    maps.mapBuy = {true, true, true};
    EXPECT_FALSE(SaveRecordCodec::FromObject(ReadOk(intForArray.End().bytes), maps, why));
    EXPECT_EQ(maps.mapBuy, (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace dw::test
