// What the run report tells of the hero: its health and state, the coins of the match, and the scenes
// entered in order, also after the hero's scene has gone.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/RunReport.h"
#include "player/HeroFixture.h"

namespace dw::test {
namespace {

std::string Report() {
    RunReport r;
    RunReport::RunContributors(r);
    return r.ToJson();
}

TEST(HeroRecord, ReportsTheHeroAliveThenDeadWithTheScenesEntered) {
    HeroWorld hw;
    hw.hero->TakeDamage(25, false);
    CoinScript* coin = hw.Pickup("Coin");
    coin->coinPow = true;
    coin->MoneyValue = 3;
    hw.Touch(&coin->gameObject());
    std::string json = Report();
    EXPECT_NE(json.find("\"hero_health\": 75"), std::string::npos) << json;
    EXPECT_NE(json.find("\"hero_alive\": true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"coins\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"scenes\": [4]"), std::string::npos) << json;

    hw.hero->TakeDamage(80, false);
    hw.RealSeconds(8.5);
    ASSERT_EQ(hw.world().ActiveSceneIndex(), 5);
    json = Report();
    EXPECT_NE(json.find("\"hero_health\": 0"), std::string::npos) << json;
    EXPECT_NE(json.find("\"hero_alive\": false"), std::string::npos) << json;
    EXPECT_NE(json.find("\"coins\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"scenes\": [4,5]"), std::string::npos) << json;
}

}  // namespace
}  // namespace dw::test
