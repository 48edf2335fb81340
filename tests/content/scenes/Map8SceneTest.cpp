// The Highway as a place to play in: every spawn point reaches the hero, the walls, barriers and
// barricades close the stretch, the slip road's traffic runs through it and kills what it meets, and
// the match is an endless one in daylight with sheriffs in the stream.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/SceneCatalog.h"
#include "content/menu/ShopCatalog.h"
#include "content/scenes/Map8Layout.h"
#include "content/scenes/Map8Scene.h"
#include "content/scenes/Map8Traffic.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "match/Tags.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Light.h"
#include "player/PlayerScript.h"
#include "support/MapPlayability.h"
#include "support/TestWorld.h"
#include "world/BlastLighter.h"
#include "world/CarSystem.h"
#include "world/Meteor.h"

namespace dw::test {
namespace {

using L = Map8Layout;
constexpr float kY = L::kGroundY;

struct Highway {
    explicit Highway(float frameTime = 1.0f / 60.0f) : tw(WorldConfig{}, frameTime) {
        PhysicsSystem::Install(tw.world());
        NavSystem::Install(tw.world());
        tw->RegisterScene(Map8Scene::kBuildIndex, "Highway", Map8Scene::Build);
        tw->LoadScene(Map8Scene::kBuildIndex);
        tw.Frame();
        logic = tw->FindWithTag(tags::kGameController)->GetComponent<GameLogic>();
    }
    TestWorld tw;
    GameLogic* logic = nullptr;
};

TEST(Map8Scene, EverySpawnPointReachesEveryHeroStartAndStandsClear) {
    Highway m;
    ASSERT_TRUE(NavMesh::IsBaked());
    ExpectSpawnPointsReachEveryStartAndStandClear(m.tw.world(), "Stretch");
}

// Each border from both sides; the slip road is open to walkers through the rail's openings, but its
// ends, where the cars pass under the bridges, are not.
TEST(Map8Scene, WallsBarriersAndBarricadesCloseTheStretch) {
    Highway m;
    const Vec3 centre{0, kY, 0};
    struct Case {
        const char* what;
        Vec3 inside;  // reachable
        Vec3 beyond;  // not reachable
    };
    const Case cases[] = {
        {"north sound wall", {3, kY, 15.0f}, {3, kY, 16.5f}},
        {"barrier beyond the slip road", {3, kY, L::kSlipZ}, {3, kY, -15.8f}},
        {"east barricade", {15.1f, kY, 5}, {16.5f, kY, 5}},
        {"west barricade", {-15.1f, kY, -5}, {-16.5f, kY, -5}},
        {"slip road, east end", {15.1f, kY, L::kSlipZ}, {16.8f, kY, L::kSlipZ}},
        {"slip road, west end", {-15.1f, kY, L::kSlipZ}, {-16.8f, kY, L::kSlipZ}},
        {"the lorry", {-8.0f, kY, 6.3f}, {-8.0f, kY, 5.4f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Reachable(centre, c.inside)) << c.what;
        EXPECT_FALSE(Reachable(centre, c.beyond)) << c.what;
    }
    // The median barrier: from one carriageway to the other a walker goes round by a crossover.
    float across = 0;
    ASSERT_TRUE(Reachable({7.5f, kY, 0.6f}, {7.5f, kY, -0.6f}, &across));
    EXPECT_GT(across, 4.0f) << "not straight through the barrier";
}

// A car sent down the slip road drives east at 3 units a second through the gates that hold walkers
// back and is switched off where the road ends; the next kills a hero standing in the lane.
TEST(Map8Scene, TrafficRunsTheSlipRoadAndKillsTheHeroInItsWay) {
    Highway m(1.0f / 30.0f);
    // No enemies: the hero stands still for the whole test.
    m.logic->maxEndless = 0;
    for (const char* tag : {tags::kZombie, tags::kDog, tags::kDrone}) {
        std::vector<GameObject*> found;
        m.tw->FindAllWithTag(tag, found);
        for (GameObject* o : found) o->SetActive(false);
    }
    CarSystem* road = m.tw->FindObjectOfType<CarSystem>();
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->cars.size(), static_cast<size_t>(Map8Traffic::kCars));
    for (const Ref<GameObject>& car : road->cars) {
        EXPECT_EQ(car->tag, tags::kCar);
        EXPECT_FALSE(car->ActiveSelf()) << "waiting for the road to send it";
    }
    m.tw.QueueDraws({0});
    road->SelectNewCar();
    GameObject* car = road->cars[0].Get();
    ASSERT_TRUE(car->ActiveSelf());
    const float x0 = car->transform().Position().x;
    EXPECT_NEAR(x0, L::kTrafficStartX, 1e-3f);
    m.tw.Seconds(2.0);
    EXPECT_NEAR(car->transform().Position().x - x0, 6.0f, 0.2f) << "east at 3 units a second";
    EXPECT_NEAR(car->transform().Position().z, L::kSlipZ, 1e-3f);
    m.tw.Seconds(12.0);  // through both gates, not yet at the road's end
    EXPECT_TRUE(car->ActiveSelf());
    EXPECT_GT(car->transform().Position().x, L::kEndX + 1.0f);
    m.tw.Seconds(1.5);
    EXPECT_FALSE(car->ActiveSelf()) << "switched off at the road's end";

    // The next car meets a hero standing in the lane 13 units down the road.
    GameObject* hero = m.tw->FindWithTag(tags::kPlayer);
    const PlayerScript* ps = hero->GetComponent<PlayerScript>();

    hero->transform().SetPosition({L::kTrafficStartX + 13.0f, hero->transform().Position().y, L::kSlipZ});
    m.tw.QueueDraws({1});
    road->SelectNewCar();
    ASSERT_TRUE(road->cars[1]->ActiveSelf());
    m.tw.Seconds(3.5);  // its nose a unit short of the hero
    EXPECT_GT(ps->health, 0.0f);
    m.tw.Seconds(1.0);
    EXPECT_LE(ps->health, 0.0f) << "run over";
}

// Endless, in daylight and dry whatever the draw, with the map's own stream and sheriffs.
TEST(Map8Scene, AnEndlessMatchInDaylightWithSheriffs) {
    Highway m;
    m.tw.Frames(30);
    const GameLogic& g = *m.logic;
    EXPECT_TRUE(g.IsEndless);
    EXPECT_FLOAT_EQ(g.endlessDelay, Map8Scene::kEndlessDelay);
    EXPECT_EQ(g.maxEndless, Map8Scene::kMaxEndless);
    EXPECT_TRUE(g.day->IsEnabled());
    EXPECT_FALSE(g.rainPs->ActiveInHierarchy());
    EXPECT_FALSE(g.snowPs);
    EXPECT_EQ(MyObjectPool::myPool->pooledSheriff.size(), static_cast<size_t>(Map8Scene::kSheriffs));
}

// The meteors are made with the scene and dropped one at a time, each interval, on the stretch; where
// one lands the blast light flashes.
TEST(Map8Scene, MeteorsFallOnTheStretchInTurn) {
    Highway m;
    std::vector<Meteor*> found;
    m.tw->FindObjectsOfType(found, true);
    ASSERT_EQ(found.size(), static_cast<size_t>(Map8Scene::kMeteors));
    auto falling = [&] {
        int n = 0;
        for (const Meteor* mt : found) n += mt->gameObject().ActiveSelf();
        return n;
    };
    EXPECT_EQ(falling(), 0);
    m.tw.Seconds(Map8Scene::kMeteorInterval - 0.2);
    EXPECT_EQ(falling(), 0) << "the first waits an interval";
    m.tw.Seconds(0.4);
    ASSERT_EQ(falling(), 1);
    for (const Meteor* mt : found) {
        if (!mt->gameObject().ActiveSelf()) continue;
        const Vec3 p = mt->transform().Position();
        EXPECT_LE(std::fabs(p.x), L::kEndX) << "on the stretch";
        EXPECT_GE(p.z, L::kSouthZ);
        EXPECT_LE(p.z, L::kNorthZ);
    }
    // It lands 2 s after it was dropped, and the blast light flashes there, then dies away.
    Vec3 landing{0};
    for (const Meteor* mt : found)
        if (mt->gameObject().ActiveSelf()) landing = mt->transform().Position();
    const BlastLighter* flash = m.tw->FindObjectOfType<BlastLighter>(true);
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->gameObject().ActiveSelf()) << "dark while the rock falls";
    m.tw.Seconds(Meteor::kLifeSeconds);
    ASSERT_TRUE(flash->gameObject().ActiveSelf());
    const Vec3 at = flash->transform().Position();
    EXPECT_NEAR(at.x, landing.x, 1e-3f);
    EXPECT_NEAR(at.z, landing.z, 1e-3f);
    m.tw.Seconds(0.1);
    EXPECT_GT(flash->GetComponent<Light>()->intensity, 3.0f) << "the flash";
    m.tw.Seconds(1.0);
    EXPECT_LT(flash->GetComponent<Light>()->intensity, 0.1f) << "died away";
    std::vector<Meteor*> after;
    m.tw->FindObjectsOfType(after, true);
    EXPECT_EQ(after.size(), found.size()) << "none made during play";
}

TEST(Map8Scene, TheMapListOffersItAsTheEndlessFourthMap) {
    const auto maps = ShopCatalog::Maps();
    ASSERT_GE(maps.size(), 4u);
    EXPECT_STREQ(maps[3].name, "Highway");
    EXPECT_TRUE(maps[3].endless);
    EXPECT_EQ(maps[3].scene, Map8Scene::kBuildIndex);
    TestWorld tw;
    SceneCatalog::RegisterAll(tw.world());
    EXPECT_TRUE(tw->HasScene(Map8Scene::kBuildIndex));
}

}  // namespace
}  // namespace dw::test
