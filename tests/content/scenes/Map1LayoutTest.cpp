// The first map as a place to play in: every street is reachable from the hero's starts, the
// barricades and buildings close what they should, and walk-through scenery does not block.
#include <gtest/gtest.h>

#include "content/scenes/Map1Layout.h"
#include "content/scenes/Map1Scene.h"
#include "match/GameLogic.h"
#include "match/Tags.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"
#include "support/MapPlayability.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

constexpr float kY = Map1Layout::kGroundY;

class Map1LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhysicsSystem::Install(tw.world());
        NavSystem::Install(tw.world());
        tw->RegisterScene(4, "Map1", Map1Scene::Build);
        tw->LoadScene(4);
        tw.Frame();
        ASSERT_TRUE(NavMesh::IsBaked());
    }
    TestWorld tw;
};

TEST_F(Map1LayoutTest, EverySpawnPointHasAPathToEveryHeroStart) {
    const GameObject* driver = tw->FindWithTag(tags::kGameController);
    ASSERT_NE(driver, nullptr);
    const GameLogic* g = driver->GetComponent<GameLogic>();
    ASSERT_GE(g->spawnPos.size(), 3u);
    ASSERT_FALSE(driver->Children().empty());
    for (const GameObject* sp : driver->Children()) {
        const Vec3 from = sp->transform().Position();
        for (const Ref<Transform>& start : g->spawnPos) {
            const Vec3 to = start->Position();
            float length = 0;
            ASSERT_TRUE(test::Reachable(from, to, &length)) << sp->name << " -> " << start->gameObject().name;
            const float straight = glm::length(Vec2(to.x - from.x, to.z - from.z));
            EXPECT_GE(length, straight - 0.6f) << sp->name;
            EXPECT_LT(length, 2.0f * straight + 10.0f) << sp->name << ": a detour round the whole block";
        }
    }
}

// Each border from both sides: just inside a barricade or beside a solid piece is reachable from the
// centre, just beyond it or inside it is not.
TEST_F(Map1LayoutTest, BarricadesBuildingsAndSolidPropsCloseWhatTheyCover) {
    const Vec3 centre{0, kY, 0};
    struct Case {
        const char* what;
        Vec3 inside;  // reachable
        Vec3 beyond;  // not reachable
    };
    const Case cases[] = {
        {"north barricade", {0, kY, 14.9f}, {0, kY, 17.0f}},
        {"east barricade", {14.9f, kY, 0}, {17.0f, kY, 0}},
        {"west barricade", {-14.9f, kY, 0}, {-17.0f, kY, 0}},
        {"south fence", {3, kY, -14.9f}, {3, kY, -17.0f}},
        {"shop block south-east", {8.5f, kY, -12.7f}, {8.5f, kY, -8.5f}},
        {"burger bar north-west", {-7.0f, kY, 5.0f}, {-7.0f, kY, 7.5f}},
        {"kiosk", {3.9f, kY, 3.9f}, {5.0f, kY, 5.0f}},
        {"parked car", {1.6f, kY, 9.0f}, {2.65f, kY, 9.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(test::Reachable(centre, c.inside)) << c.what;
        EXPECT_FALSE(test::Reachable(centre, c.beyond)) << c.what;
    }
}

// A falling ray stops on what the hero bumps into and passes through what the hero walks through.
TEST_F(Map1LayoutTest, SolidPropsHaveCollidersAndWalkThroughSceneryDoesNot) {
    const test::GroundCase cases[] = {
        {"parked car", {2.65f, 9.0f}, true},   {"kiosk", {5.0f, 5.0f}, true},
        {"bench", {8.5f, 4.6f}, true},         {"traffic cone", {-1.6f, 7.4f}, false},
        {"zebra crossing", {0, 3.65f}, false}, {"sidewalk kerb", {3.25f, 8.0f}, false},
        {"shop awning", {-7.0f, 5.2f}, false},
    };
    test::ExpectSolidsWhereTheyStand(cases, kY);
}

}  // namespace
}  // namespace dw::test
