// The first map: the objects the match relies on are there, and wave 1 spawns in full.
#include <gtest/gtest.h>

#include "content/scenes/Map1Scene.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

TEST(Map1Scene, CarriesTheTaggedObjectsTheMatchLooksUp) {
    TestWorld tw;
    tw->RegisterScene(4, "Map1", Map1Scene::Build);
    tw->LoadScene(4);
    tw.Frame();
    for (const char* tag : {"Player", "GameController", "CamBox", "WCanvas", "UI"})
        EXPECT_NE(tw->FindWithTag(tag), nullptr) << tag;
    GameLogic* g = tw->FindWithTag("GameController")->GetComponent<GameLogic>();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->player && g->uiAnim && g->fcam && g->EnemyWorldCanvas) << "found on creation";
    const size_t spawnPoints = g->points.size() - 1;
    EXPECT_GE(spawnPoints, 8u);
    EXPECT_LE(spawnPoints, 12u);
    EXPECT_GE(g->spawnPos.size(), 3u);
    ASSERT_EQ(g->cams.size(), 3u);
    EXPECT_FALSE(g->cams[0]->orthographic);
    EXPECT_TRUE(g->cams[1]->orthographic);
    EXPECT_FALSE(g->cams[2]->orthographic);
    EXPECT_EQ(g->activeCamera.Get(), g->cams[0].Get());
    EXPECT_EQ(g->waveText->text, "WAVE 1");
    EXPECT_EQ(g->zomsRemain->text, "20");
}

TEST(Map1Scene, WaveOneSpawnsAllTwentyUnderTheAliveCap) {
    TestWorld tw;
    tw->RegisterScene(4, "Map1", Map1Scene::Build);
    tw->LoadScene(4);
    tw.Frames(1200);
    GameLogic* g = tw->FindWithTag("GameController")->GetComponent<GameLogic>();
    EXPECT_EQ(g->totalSpawned, 20);
    EXPECT_FALSE(g->activated);
    int alive = 0;
    for (int i = 0; i < MyObjectPool::kPoolCount; ++i) {
        if (!MyObjectPool::IsEnemyPool(i)) continue;
        for (const Ref<GameObject>& o : *MyObjectPool::myPool->PoolAt(i).list)
            alive += o->ActiveInHierarchy();
    }
    EXPECT_EQ(alive, 20);
    EXPECT_LE(alive, g->maxEndless);
}

}  // namespace
}  // namespace dw::test

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"

namespace dw::test {
namespace {

// The walkable area comes from the same blocks the player sees: streets and the square are on the
// mesh at the drop height, building interiors and roofs are not, and the ground stops a falling ray there.
TEST(Map1Scene, NavigationMeshAndCollidersFollowTheLayout) {
    TestWorld tw;
    PhysicsSystem::Install(tw.world());
    NavSystem::Install(tw.world());
    tw->RegisterScene(4, "Map1", Map1Scene::Build);
    tw->LoadScene(4);
    tw.Frame();
    ASSERT_TRUE(NavMesh::IsBaked());
    Vec3 hit;
    for (const GameObject* sp : tw->FindWithTag("GameController")->Children()) {
        ASSERT_TRUE(NavMesh::SamplePosition(sp->transform().Position(), hit, 1.0f)) << sp->name;
        EXPECT_NEAR(hit.y, GameLogic::kDropHeight, 0.3f);
    }
    // Nothing walkable inside the office block or on its roof.
    EXPECT_FALSE(NavMesh::SamplePosition({8.5f, GameLogic::kDropHeight, -8.5f}, hit, 1.0f)) << hit.y;
    EXPECT_FALSE(NavMesh::SamplePosition({8.5f, GameLogic::kDropHeight + 9.0f, -8.5f}, hit, 1.0f));

    RaycastHit ray;
    ASSERT_TRUE(Physics::Raycast(Vec3(1.5f, 5, -1.5f), Vec3(0, -1, 0), ray, 50.0f));
    EXPECT_NEAR(ray.point.y, GameLogic::kDropHeight, 1e-3f);
}

}  // namespace
}  // namespace dw::test
