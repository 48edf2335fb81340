// The run report counts what the hero collected, per kind, and its coins are the value collected.
#include <gtest/gtest.h>

#include <string>

#include "content/world/PickupTemplates.h"
#include "platform/app/RunReport.h"
#include "player/HeroFixture.h"

namespace dw::test {
namespace {

std::string Report() {
    RunReport r;
    RunReport::RunContributors(r);
    return r.ToJson();
}

TEST(PickupRecord, CountsEachKindCollectedAndTheCoinsAddUp) {
    HeroWorld hw;
    auto take = [&hw](GameObject* o) {
        o->SetActive(true);
        hw.Touch(o);
    };
    take(hw.world().Instantiate(PickupTemplates::Coin()));
    take(hw.world().Instantiate(PickupTemplates::Coin()));
    take(hw.world().Instantiate(PickupTemplates::CoinRed()));
    take(PickupTemplates::MakeChest(hw.world()));
    for (const char* kind : {"Xlr8", "Shield", "Health", "SloMo"})
        take(PickupTemplates::MakePowerUp(hw.world(), kind));
    GameObject* bomb = PickupTemplates::MakePowerUp(hw.world(), "Bomb");
    take(bomb);
    hw.Touch(bomb);  // a second touch of a taken pickup counts nothing
    const std::string json = Report();
    EXPECT_NE(json.find("\"pickups\": {\"coin\":2,\"coinRed\":1,\"chest\":1,\"xlr8\":1,\"shield\":1,"
                        "\"bomb\":1,\"health\":1,\"sloMo\":1,\"special\":0}"),
              std::string::npos)
        << json;
    const int coins =
        2 * PickupTemplates::kCoinValue + PickupTemplates::kCoinRedValue + PickupTemplates::kChestValue;
    EXPECT_NE(json.find("\"coins\": " + std::to_string(coins)), std::string::npos) << json;

    HeroWorld next;  // a new match counts from nothing
    EXPECT_NE(Report().find("\"coin\":0,"), std::string::npos);
}

}  // namespace
}  // namespace dw::test
