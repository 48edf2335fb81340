// The Snowfield as a place to play in: every spawn point reaches the hero, the fences and the
// ploughed snow close the field, walk-through scenery does not block, and it always snows.
#include <gtest/gtest.h>

#include "content/SceneCatalog.h"
#include "content/menu/ShopCatalog.h"
#include "content/scenes/Map7Layout.h"
#include "content/scenes/Map7Scene.h"
#include "match/GameLogic.h"
#include "match/Tags.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Light.h"
#include "support/MapPlayability.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

constexpr float kY = Map7Layout::kGroundY;

struct Snowfield {
    explicit Snowfield(bool endless = false) {
        PhysicsSystem::Install(tw.world());
        NavSystem::Install(tw.world());
        tw->RegisterScene(Map7Scene::kBuildIndex, "Snowfield", Map7Scene::Build);
        tw->LoadScene(Map7Scene::kBuildIndex);
        logic = tw->FindWithTag(tags::kGameController)->GetComponent<GameLogic>();
        logic->IsEndless = endless;
        tw.Frame();
    }
    TestWorld tw;
    GameLogic* logic = nullptr;
};

TEST(Map7Scene, EverySpawnPointReachesEveryHeroStartAndStandsClear) {
    Snowfield m;
    ASSERT_TRUE(NavMesh::IsBaked());
    ExpectSpawnPointsReachEveryStartAndStandClear(m.tw.world(), "Field");
}

// Each border from both sides: just inside is reachable from the centre, just beyond is not; the
// frozen pond is open ground.
TEST(Map7Scene, FencesSnowbanksAndCabinsCloseWhatTheyCover) {
    Snowfield m;
    const Vec3 centre{0, kY, 0};
    struct Case {
        const char* what;
        Vec3 inside;  // reachable
        Vec3 beyond;  // not reachable
    };
    const Case cases[] = {
        {"north fence", {8, kY, 14.9f}, {8, kY, 16.5f}},
        {"west fence", {-14.9f, kY, 5}, {-16.5f, kY, 5}},
        {"east fence", {14.9f, kY, -3}, {16.5f, kY, -3}},
        {"snow across the lane, north", {0, kY, 14.6f}, {0, kY, 17.5f}},
        {"snow across the lane, south", {0, kY, -14.6f}, {0, kY, -17.5f}},
        {"the cabin's front", {-8, kY, 5.1f}, {-8, kY, 7.5f}},
        {"a parked car", {2.2f, kY, -10.5f}, {3.0f, kY, -10.5f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Reachable(centre, c.inside)) << c.what;
        EXPECT_FALSE(Reachable(centre, c.beyond)) << c.what;
    }
    EXPECT_TRUE(Reachable(centre, {8.5f, kY, 8.0f})) << "the middle of the frozen pond";
}

// A falling ray stops on what the hero bumps into and passes through what the hero walks through.
TEST(Map7Scene, SolidPropsHaveCollidersAndWalkThroughSceneryDoesNot) {
    Snowfield m;
    const test::GroundCase cases[] = {
        {"parked car", {3.0f, -10.5f}, true},  {"snowman", {4.8f, 3.2f}, true},
        {"pine", {-5.0f, -3.5f}, true},        {"woodpile", {-8.3f, -10.4f}, true},
        {"frozen pond", {8.5f, 8.0f}, false},  {"tyre rut", {1.0f, 5.0f}, false},
        {"trodden path", {4.0f, 4.9f}, false},
    };
    test::ExpectSolidsWhereTheyStand(cases, kY);
}

// Snow falls round the hero in either mode; played endless, the day stays as the scene has it.
TEST(Map7Scene, ItSnowsAroundTheHeroInBothModes) {
    for (const bool endless : {false, true}) {
        Snowfield m(endless);
        m.tw.Frames(30);
        const GameLogic& g = *m.logic;
        ASSERT_TRUE(g.snowPs) << "endless " << endless;
        EXPECT_TRUE(g.snowPs->ActiveInHierarchy()) << "endless " << endless;
        const Vec3 hero = m.tw->FindWithTag(tags::kPlayer)->transform().Position();
        const Vec3 snow = g.snowPs->transform().Position();
        EXPECT_LT(glm::length(Vec2(snow.x - hero.x, snow.z - hero.z)), 0.5f) << "endless " << endless;
        EXPECT_GT(snow.y, hero.y + 1.5f) << "it falls from above";
        if (endless) {
            EXPECT_TRUE(g.day->IsEnabled()) << "endless matches keep the day";
            EXPECT_FALSE(g.rainPs->ActiveInHierarchy()) << "and stay dry but for the snow";
        }
    }
}

// The map list's third entry launches this scene in wave mode; it is the map an endless record
// unlocks.
TEST(Map7Scene, TheMapListOffersItAsTheThirdWaveMap) {
    const auto maps = ShopCatalog::Maps();
    ASSERT_GE(maps.size(), 3u);
    EXPECT_STREQ(maps[2].name, "Snowfield");
    EXPECT_FALSE(maps[2].endless);
    EXPECT_EQ(maps[2].scene, Map7Scene::kBuildIndex);
    TestWorld tw;
    SceneCatalog::RegisterAll(tw.world());
    EXPECT_TRUE(tw->HasScene(Map7Scene::kBuildIndex));
}

}  // namespace
}  // namespace dw::test
