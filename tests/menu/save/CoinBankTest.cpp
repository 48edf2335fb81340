// The wallet's bank file: PlayerMaker loads it on creation and saves it, and a new launch sees
// the balance the last one saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menu/save/SaveFiles.h"
#include "player/PlayerMaker.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// A PlayerMaker whose designer values are set before it wakes, as a scene sets them.
PlayerMaker* MakeMaker(TestWorld& tw, int designerMoney) {
    GameObject* o = tw.Make("PlayerMaker");
    o->SetActive(false);
    auto* maker = o->AddComponent<PlayerMaker>();
    maker->MyMoney = designerMoney;
    o->SetActive(true);
    return maker;
}

TEST(CoinBank, BalanceSurvivesALaunch) {
    TempDir dir;
    {
        TestWorld tw(WorldConfig{.dataDir = dir.path()});
        PlayerMaker* maker = MakeMaker(tw, 100);
        EXPECT_EQ(maker->MyMoney, 100) << "first launch: the designer-set balance";
        EXPECT_TRUE(maker->showRateOption);
        maker->MyMoney += 37;  // coins picked up in a match
        maker->SaveCoins();
    }
    TestWorld tw(WorldConfig{.dataDir = dir.path()});
    PlayerMaker* maker = MakeMaker(tw, 100);
    EXPECT_EQ(maker->MyMoney, 137);
    EXPECT_TRUE(maker->showRateOption);
}

TEST(CoinBank, OpeningTheStorePageStopsTheRateOfferForGood) {
    TempDir dir;
    {
        TestWorld tw(WorldConfig{.dataDir = dir.path()});
        MakeMaker(tw, 0)->SaveExtra();
    }
    TestWorld tw(WorldConfig{.dataDir = dir.path()});
    EXPECT_FALSE(MakeMaker(tw, 0)->showRateOption);
}

TEST(CoinBank, ADamagedBankKeepsTheDesignerBalanceAndTheBytes) {
    TempDir dir;
    std::ofstream(dir.path() + "/Bank.panda", std::ios::binary) << "not a bank";
    TestWorld tw(WorldConfig{.dataDir = dir.path()});
    PlayerMaker* maker = MakeMaker(tw, 25);
    EXPECT_EQ(maker->MyMoney, 25);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/Bank.panda.damaged-1"));
    maker->MyMoney = 30;
    maker->SaveCoins();
    CoinBank bank;
    ASSERT_EQ(SaveFiles::Load(tw->dataFolder(), bank), SaveFiles::LoadResult::Loaded);
    EXPECT_EQ(bank.totalCoins, 30);
}

}  // namespace
}  // namespace dw::test
