// Object pools: the first-frame fill, the first-free scan, growth, and the never-growing pickup lists.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "match/MyObjectPool.h"

namespace dw::test {
namespace {

// Names of the pooled clones in the order the scene received them.
std::vector<std::string> CloneOrder(World& w) {
    // A clone carries its pool's name, and the template names are distinct, so each object adds at
    // most one entry. Scene objects with other names match nothing and are skipped.
    std::vector<std::string> out;
    for (const auto& o : w.ActiveScene().Objects()) {
        for (const std::string& k : kTemplatePools)
            if (o->name == k) out.push_back(k);
    }
    return out;
}

// A scene number and whether its sheriff pool gets filled: scenes 6 and 8 fill it, scenes 4 and 7
// leave it empty.
struct FillCase {
    int scene;
    bool sheriffs;
};
class PoolFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(PoolFill, FillsEveryPoolInOrderWithItsAmountAllInactive) {
    // The groups get different amounts, 4 bullets, 3 of each zombie kind and 2 of each coin kind,
    // so a pool filled from another group's amount fails the size check.
    MatchWorld m({.scene = GetParam().scene, .enemyAmount = 3, .coinAmount = 2});
    // The config has no field for bullets, so the amount is set here, before the first frame runs
    // the fill.
    m.pool->pooledEnemyBulletAmount = 4;
    m.Frame();

    // citizen is made before giant although giant is declared first.
    const std::vector<std::pair<std::string, int>> expected = {{"enemyBullet", 4},
                                                               {"runner", 3},
                                                               {"popo", 3},
                                                               {"builder", 3},
                                                               {"simple", 3},
                                                               {"punk", 3},
                                                               {"citizen", 3},
                                                               {"giant", 3},
                                                               {"emo", 3},
                                                               {"beard", 3},
                                                               {"nerd", 3},
                                                               {"cool", 3},
                                                               {"sheriff", GetParam().sheriffs ? 3 : 0},
                                                               {"coin", 2},
                                                               {"coinRed", 2}};
    // Builds the whole creation sequence from the table: enemyBullet four times, runner three
    // times and so on. A count of 0 adds nothing, so without sheriffs "coin" follows "cool"
    // directly. That gives 41 names, or 44 with sheriffs.
    std::vector<std::string> order;
    for (const auto& [kind, count] : expected) {
        const MyObjectPool::List& list = m.List(kind);
        ASSERT_EQ(static_cast<int>(list.size()), count) << kind;
        for (const Ref<GameObject>& o : list) {
            EXPECT_EQ(o->name, kind);
            EXPECT_FALSE(o->ActiveSelf()) << kind;
            EXPECT_EQ(o->Parent(), nullptr) << "pooled clones are root objects";
        }
        for (int i = 0; i < count; ++i) order.push_back(kind);
    }
    // The list checks above look at one pool at a time and cannot show the order between pools;
    // this comparison does.
    EXPECT_EQ(CloneOrder(m.world()), order);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PoolFill,
                         ::testing::Values(FillCase{4, false}, FillCase{6, true}, FillCase{7, false},
                                           FillCase{8, true}),
                         [](const auto& info) { return "Scene" + std::to_string(info.param.scene); });

TEST(MyObjectPool, FieldsByIndexReachThePoolsInFillOrderAndNothingOutside) {
    MatchWorld m;
    MyObjectPool& pool = *m.pool;
    struct IndexCase {
        int index;
        bool hasTemplate;  // a template pool: template and amount reachable
        bool hasList;
    };
    // The rows sit on the borders of the index ranges. 0 to 14 have a template, an amount and a
    // list, 15 to 19 have only a list, and -1 and 20 get null from all three accessors.
    const IndexCase cases[] = {
        {-1, false, false}, {0, true, true},   {14, true, true},
        {15, false, true},  {19, false, true}, {20, false, false},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(pool.TemplateAt(c.index) != nullptr, c.hasTemplate);
        EXPECT_EQ(pool.AmountAt(c.index) != nullptr, c.hasTemplate);
        ASSERT_EQ(pool.ListAt(c.index) != nullptr, c.hasList);
        // PoolAt is asked only where a list exists, which keeps -1 and 20 away from it.
        if (c.hasList) {
            EXPECT_EQ(pool.ListAt(c.index), pool.PoolAt(c.index).list) << "the list PoolAt names";
        }
    }
    EXPECT_EQ(pool.TemplateAt(1), &pool.runner);
    EXPECT_EQ(pool.AmountAt(14), &pool.pooledCoinRedAmount);
    EXPECT_EQ(pool.ListAt(15), &pool.pooledXlr8);

    // An amount written by index sets how many the fill builds.
    *pool.AmountAt(1) = 2;
    // The amount is read during this first frame, so it has to be written before it.
    m.Frame();
    EXPECT_EQ(pool.pooledRunner.size(), 2u);
}

TEST(MyObjectPool, AmountOfZeroOrLessLeavesTheListEmpty) {
    MatchWorld m;
    m.pool->pooledRunnerAmount = 0;
    m.pool->pooledGiantAmount = -3;
    m.Frame();
    EXPECT_TRUE(m.pool->pooledRunner.empty());
    EXPECT_TRUE(m.pool->pooledGiant.empty());
    // canGrow is off in the default config, so an empty list yields null and not a new clone.
    EXPECT_EQ(m.pool->GetRunner(), nullptr);
}

TEST(MyObjectPool, GetterReturnsFirstObjectNotActiveInHierarchy) {
    MatchWorld m;
    m.Frame();
    const MyObjectPool::List& list = m.pool->pooledBeard;
    list[0]->SetActive(true);
    list[1]->SetActive(true);
    // Entries 0 and 1 are in use, so the scan passes both and stops at index 2.
    EXPECT_EQ(m.pool->GetBeard(), list[2].Get());

    // Own flag active, parent inactive: it counts as free, ahead of later entries.
    GameObject* parked = m.world().CreateObject("Parked");
    parked->SetActive(false);
    list[1]->transform().SetParent(&parked->transform());
    EXPECT_TRUE(list[1]->ActiveSelf());
    EXPECT_EQ(m.pool->GetBeard(), list[1].Get());
}

// A getter does not mark its result as taken; the scan looks only at whether an object is active.
// A caller must therefore activate what it got before asking again, or two requests end up sharing
// one clone.
TEST(MyObjectPool, TwoTakesWithoutActivationReturnTheSameObject) {
    MatchWorld m;
    m.Frame();
    GameObject* a = m.pool->GetCool();
    GameObject* b = m.pool->GetCool();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    a->SetActive(true);
    EXPECT_NE(m.pool->GetCool(), a);
}

TEST(MyObjectPool, ExhaustedTemplatePoolGrowsOnlyWithCanGrow) {
    MatchWorld m;
    m.Frame();
    // The default config fills five runners, and activating all of them leaves the scan nothing to
    // return.
    for (const Ref<GameObject>& o : m.pool->pooledRunner) o->SetActive(true);
    EXPECT_EQ(m.pool->GetRunner(), nullptr) << "the sixth request of a kind finds nothing";
    EXPECT_EQ(m.pool->pooledRunner.size(), 5u);

    m.pool->canGrow = true;
    // The new clone is appended as the sixth entry and returned in the same call. Clones from the
    // fill start inactive, but this one is already active, so another request made right now would
    // grow the list again instead of finding it.
    GameObject* grown = m.pool->GetRunner();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->name, "runner");
    ASSERT_EQ(m.pool->pooledRunner.size(), 6u);
    EXPECT_EQ(m.pool->pooledRunner.back().Get(), grown);
    EXPECT_TRUE(grown->ActiveSelf()) << "a grown clone comes back as built";
    EXPECT_TRUE(m.pool->pooledPopo.size() == 5u) << "growth stays in its own kind's list";

    // Once free again, the grown clone is found by the ordinary scan.
    grown->SetActive(false);
    EXPECT_EQ(m.pool->GetRunner(), grown);
    EXPECT_EQ(m.pool->pooledRunner.size(), 6u);
}

TEST(MyObjectPool, PickupGettersNeverGrow) {
    // Growth is switched on here so that the null after the second take cannot be put down to
    // canGrow being off.
    MatchWorld m({.pickupsEach = 2, .canGrow = true});
    m.Frame();
    using Getter = GameObject* (MyObjectPool::*)();
    // Each getter is paired with the list it should draw from, so a getter that reads another
    // kind's list fails on the first comparison.
    const std::pair<Getter, MyObjectPool::List*> pickups[] = {
        {&MyObjectPool::GetXlr8, &m.pool->pooledXlr8},
        {&MyObjectPool::GetShield, &m.pool->pooledShield},
        {&MyObjectPool::GetBomb, &m.pool->pooledBomb},
        {&MyObjectPool::GetHealth, &m.pool->pooledHealth},
        {&MyObjectPool::GetSloMo, &m.pool->pooledSloMo}};
    for (const auto& [get, list] : pickups) {
        GameObject* first = (m.pool->*get)();
        ASSERT_EQ(first, (*list)[0].Get());
        first->SetActive(true);
        GameObject* second = (m.pool->*get)();
        ASSERT_EQ(second, (*list)[1].Get());
        second->SetActive(true);
        EXPECT_EQ((m.pool->*get)(), nullptr);
        EXPECT_EQ(list->size(), 2u);
    }
}

TEST(MyObjectPool, NothingIsHandedOutBeforeTheFill) {
    // No frame is run in this test, so the list is still empty. With canGrow on, a getter could be
    // expected to build a clone for an empty list, but it returns null and leaves the list as it
    // was.
    MatchWorld m({.canGrow = true});
    EXPECT_EQ(m.pool->GetBeard(), nullptr);
    EXPECT_TRUE(m.pool->pooledBeard.empty());
}

}  // namespace
}  // namespace dw::test
