// Wave composition: every table against its written ranges, gaps, the sheriff rule and wave mapping.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "match/ZombiePlan.h"

namespace dw::test {
namespace {

using TableFn = GameObject* (ZombiePlan::*)();

struct Range {
    const char* kind;
    int lo, hi;
};
struct TableCase {
    const char* name;
    TableFn fn;
    std::vector<Range> ranges;  // draws not covered yield no enemy
};

// Shared by Wave5 and Wave6. The widths are 10, seven rows of 11, then 13, which add up to 100 and
// leave no gap.
const std::vector<Range> kWave5 = {{"beard", 1, 10}, {"simple", 11, 21},  {"citizen", 22, 32},
                                   {"popo", 33, 43}, {"builder", 44, 54}, {"cool", 55, 65},
                                   {"emo", 66, 76},  {"runner", 77, 87},  {"punk", 88, 100}};
const std::vector<Range> kWave7 = {
    {"beard", 1, 9},  {"simple", 10, 19}, {"citizen", 20, 29}, {"popo", 30, 39}, {"builder", 40, 49},
    {"cool", 50, 59}, {"emo", 60, 69},    {"runner", 70, 79},  {"punk", 80, 89}, {"nerd", 90, 100}};

// A table's position here is its test parameter. The shared rows are copied in, so kWave5 and
// kWave7 must stay defined above: objects at namespace scope in one source file are initialised in
// the order they are written. Wave2 is the one table that stops at 99, so a draw of 100 there
// expects no enemy.
const std::vector<TableCase> kTables = {
    {"Wave1", &ZombiePlan::Wave1, {{"beard", 1, 29}, {"simple", 30, 59}, {"citizen", 60, 100}}},
    {"Wave2",
     &ZombiePlan::Wave2,
     {{"beard", 1, 19}, {"simple", 20, 39}, {"citizen", 40, 59}, {"runner", 60, 79}, {"cool", 80, 99}}},
    {"Wave3",
     &ZombiePlan::Wave3,
     {{"beard", 1, 17},
      {"simple", 18, 35},
      {"citizen", 36, 53},
      {"builder", 54, 71},
      {"runner", 72, 89},
      {"cool", 90, 100}}},
    {"Wave4",
     &ZombiePlan::Wave4,
     {{"beard", 1, 12},
      {"simple", 13, 24},
      {"citizen", 25, 36},
      {"popo", 37, 49},
      {"builder", 50, 61},
      {"cool", 62, 74},
      {"emo", 75, 86},
      {"runner", 87, 100}}},
    {"Wave5", &ZombiePlan::Wave5, kWave5},
    {"Wave6", &ZombiePlan::Wave6, kWave5},
    {"Wave7", &ZombiePlan::Wave7, kWave7},
    {"Wave8", &ZombiePlan::Wave8, kWave7},
    {"Wave9",
     &ZombiePlan::Wave9,
     {{"beard", 1, 8},
      {"simple", 9, 17},
      {"citizen", 18, 26},
      {"popo", 27, 35},
      {"builder", 36, 44},
      {"cool", 45, 53},
      {"emo", 54, 62},
      {"runner", 63, 71},
      {"punk", 72, 80},
      {"nerd", 81, 89},
      {"giant", 90, 100}}},
    {"EndlessWave",
     &ZombiePlan::EndlessWave,
     {{"beard", 1, 13},
      {"simple", 14, 28},
      {"citizen", 29, 43},
      {"runner", 44, 58},
      {"cool", 59, 72},
      {"punk", 73, 82},
      {"sheriff", 83, 100}}},
};

// Null becomes "none", the word Expected returns for a gap, so a missing enemy and a wrong one are
// caught by one string comparison. The kinds in the tables must be spelled exactly as the pooled
// objects are named.
std::string KindOf(GameObject* o) {
    return o ? o->name : "none";
}

// Takes the first row that holds the draw. For Wave2, 79 falls in 60 to 79 and gives runner, 80
// gives cool, and 100 passes all five rows and gives none.
std::string Expected(const TableCase& t, int d) {
    for (const Range& r : t.ranges)
        if (d >= r.lo && d <= r.hi) return r.kind;
    return "none";
}

class ZombiePlanTables : public ::testing::TestWithParam<int> {};

// Every draw from 1 to 100 of every table, so every row border is crossed. Scene 8 has sheriffs.
TEST_P(ZombiePlanTables, EveryDrawYieldsItsRowsKind) {
    const TableCase& t = kTables[static_cast<size_t>(GetParam())];
    MatchWorld m({.scene = 8});
    m.Frame();
    for (int d = 1; d <= 100; ++d) {
        // One number is queued per call, so the draw the table sees is known. The cast is there
        // because a non-constant int may not be narrowed to double inside braces.
        m.Queue({static_cast<double>(d)});
        GameObject* got = (m.plan->*t.fn)();
        EXPECT_EQ(KindOf(got), Expected(t, d)) << t.name << " draw " << d;
        // The loop itself activates no enemy, so no kind runs out and all hundred draws meet full
        // pools.
        if (got) {
            EXPECT_FALSE(got->ActiveSelf()) << "a table hands out a free enemy without activating it";
        }
    }
}

// The range's end is exclusive: ten tables give the indices 0 to 9.
INSTANTIATE_TEST_SUITE_P(AllTables, ZombiePlanTables, ::testing::Range(0, static_cast<int>(kTables.size())),
                         [](const auto& info) {
                             return std::string(kTables[static_cast<size_t>(info.param)].name);
                         });

struct SheriffCase {
    int scene;
    bool hasSheriff;
};
class SheriffScenes : public ::testing::TestWithParam<SheriffCase> {};

TEST_P(SheriffScenes, EndlessSheriffDrawsNeedScene6Or8) {
    MatchWorld m({.scene = GetParam().scene, .canGrow = true});
    m.Frame();
    for (int d : {83, 100}) {
        m.Queue({static_cast<double>(d)});
        EXPECT_EQ(KindOf(m.plan->EndlessWave()), GetParam().hasSheriff ? "sheriff" : "none") << "draw " << d;
    }
    // The draw below the sheriff's row is unaffected by the scene.
    m.Queue({82});
    EXPECT_EQ(KindOf(m.plan->EndlessWave()), "punk");
}

// Scene 7 sits between the two scenes with sheriffs, so a rule written as "from scene 6 on" would
// fail here.
INSTANTIATE_TEST_SUITE_P(Scenes, SheriffScenes,
                         ::testing::Values(SheriffCase{4, false}, SheriffCase{5, false}, SheriffCase{6, true},
                                           SheriffCase{7, false}, SheriffCase{8, true}),
                         [](const auto& info) { return "Scene" + std::to_string(info.param.scene); });

TEST(ZombiePlan, WaveNumbersMapToTheirTablesAndNineOnwardUseWave9) {
    MatchWorld m;
    m.Frame();
    // A draw of 95: Wave7 and 8 give a nerd, Wave9 a giant, the earlier tables something else.
    const std::pair<int, const char*> cases[] = {{1, "citizen"}, {2, "cool"},   {3, "cool"},   {4, "runner"},
                                                 {5, "punk"},    {6, "punk"},   {7, "nerd"},   {8, "nerd"},
                                                 {9, "giant"},   {10, "giant"}, {50, "giant"}, {0, "giant"}};
    // Wave 4 with 95, for example, lands in Wave4's last row, 87 to 100, and gives a runner. Wave
    // 0 is listed because it also ends up in Wave9, not in the first table.
    for (const auto& [wave, kind] : cases) {
        m.Queue({95});
        EXPECT_EQ(KindOf(m.plan->ForWave(wave)), kind) << "wave " << wave;
    }
}

TEST(ZombiePlan, ExhaustedKindYieldsNoneEvenWithOtherPoolsFree) {
    MatchWorld m;
    m.Frame();
    // An active object counts as taken, so this empties the giant pool. The draw of 95 still picks
    // the giant row and must return null instead of falling back to another kind; the draw of 1
    // then shows that the other rows still work.
    for (const Ref<GameObject>& g : m.List("giant")) g->SetActive(true);
    m.Queue({95});
    EXPECT_EQ(m.plan->Wave9(), nullptr);
    m.Queue({1});
    EXPECT_EQ(KindOf(m.plan->Wave9()), "beard");
}

TEST(ZombiePlan, Wave1ShareOverManyDraws) {
    MatchWorld m;
    m.Frame();
    int beard = 0, simple = 0, citizen = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const std::string k = KindOf(m.plan->Wave1());
        beard += k == "beard";
        simple += k == "simple";
        citizen += k == "citizen";
    }
    // No draws are queued here, so the shares come from the generator and follow the row widths of
    // 29, 30 and 41 in a hundred. For beard that is about 5800 of 20000, and the tolerance of 0.02
    // allows 400 either way, over five standard deviations.
    EXPECT_NEAR(beard / double(n), 0.29, 0.02);
    EXPECT_NEAR(simple / double(n), 0.30, 0.02);
    EXPECT_NEAR(citizen / double(n), 0.41, 0.02);
}

}  // namespace
}  // namespace dw::test
