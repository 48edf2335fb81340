// The coin chest: the death that completes the wave places it where that zombie fell; deaths
// before and after it leave the chest alone.
#include <gtest/gtest.h>

#include <string>

#include "match/MatchFixture.h"

namespace dw::test {
namespace {

TEST(ChestDrop, OnlyTheDeathThatCompletesTheWaveMovesTheChest) {
    MatchWorld m({.frameTime = 0.05f});
    m.Frame();
    const Vec3 start = m.chest->transform().Position();
    m.logic->waveLength = 20;
    m.logic->diedZoms = 18;
    const struct {
        Vec3 fallsAt;
        bool countKill;  // the hero's kill, or another death (a car)
        const char* label;
    } deaths[] = {{{4, 0, 4}, true, "19th of 20"},
                  {{7, 0, -3}, true, "20th of 20"},
                  {{-5, 0, 9}, false, "21st, a car"},
                  {{2, 0, 2}, true, "22nd, the hero's"}};
    const Vec3 last = {7, GameLogic::kDropHeight, -3};
    const MyObjectPool::List& zombies = m.List("simple");
    for (size_t i = 0; i < std::size(deaths); ++i) {
        GameObject* z = zombies[i].Get();
        z->transform().SetPosition(deaths[i].fallsAt);
        z->SetActive(true);
        m.Kill(z, deaths[i].countKill);
        const Vec3 expected = i == 0 ? start : last;
        EXPECT_LT(Distance(m.chest->transform().Position(), expected), 1e-4f) << deaths[i].label;
    }
    EXPECT_FALSE(m.chest->ActiveSelf());
    m.tw().Seconds(3.1);
    EXPECT_TRUE(m.chest->ActiveSelf()) << "shown three seconds after the completing death";
    EXPECT_LT(Distance(m.chest->transform().Position(), last), 1e-4f);
}

}  // namespace
}  // namespace dw::test
