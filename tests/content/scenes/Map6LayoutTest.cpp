// The rail yard as a place to play in: every spawn point is clear of the solids and reachable from
// the hero's starts, the fences, sheds and wagons close what they should while track and platform are
// walked over, and a train sent down the main line crosses the yard, kills a hero on the track, spares
// one on the platform and is switched off at the end of the line.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "content/scenes/Map6Layout.h"
#include "content/scenes/Map6Scene.h"
#include "enemies/EnemyController.h"
#include "match/GameLogic.h"
#include "match/Tags.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"
#include "player/PlayerScript.h"
#include "support/MapPlayability.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

constexpr float kY = Map6Layout::kGroundY;
constexpr float kLineZ = Map6Layout::kMainLineZ;

class Map6LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhysicsSystem::Install(tw.world());
        NavSystem::Install(tw.world());
        tw->RegisterScene(Map6Scene::kBuildIndex, "Map6", Map6Scene::Build);
        tw->LoadScene(Map6Scene::kBuildIndex);
        tw.Frame();
        ASSERT_TRUE(NavMesh::IsBaked());
    }
    TestWorld tw;
};

TEST_F(Map6LayoutTest, EverySpawnPointStandsClearOfSolidsAndHasAPathToEveryHeroStart) {
    const GameObject* driver = tw->FindWithTag(tags::kGameController);
    ASSERT_NE(driver, nullptr);
    const GameLogic* g = driver->GetComponent<GameLogic>();
    ASSERT_GE(g->spawnPos.size(), 3u);
    ASSERT_EQ(driver->Children().size(), std::size(Map6Layout::kSpawnPoints));
    std::vector<Collider*> touching;
    for (const GameObject* sp : driver->Children()) {
        const Vec3 from = sp->transform().Position();
        // A zombie's body from just above its feet to its head.
        for (const float up : {0.3f, 0.6f}) {
            Physics::OverlapSphere(from + Vec3(0, up, 0), 0.25f, touching, Physics::kAllLayers, false);
            for (const Collider* c : touching)
                ADD_FAILURE() << sp->name << " inside " << c->gameObject().name;
        }
        for (const Ref<Transform>& start : g->spawnPos) {
            const Vec3 to = start->Position();
            float length = 0;
            ASSERT_TRUE(test::Reachable(from, to, &length)) << sp->name << " -> " << start->gameObject().name;
            const float straight = glm::length(Vec2(to.x - from.x, to.z - from.z));
            EXPECT_LT(length, 1.6f * straight + 8.0f) << sp->name << ": a detour round the whole yard";
        }
    }
}

// Each border from both sides: just inside a fence or beside a solid piece is reachable from the
// centre, just beyond it or inside it is not.
TEST_F(Map6LayoutTest, FencesShedsAndWagonsCloseWhatTheyCover) {
    const Vec3 centre{0, kY, 0};
    struct Case {
        const char* what;
        Vec2 inside;  // reachable
        Vec2 beyond;  // not reachable
    };
    const Case cases[] = {
        {"south fence", {0, -14.9f}, {0, -16.2f}},
        {"east fence", {14.9f, 0}, {16.2f, 0}},
        {"west fence", {-14.9f, 4.0f}, {-16.2f, 4.0f}},
        {"north fence", {6.0f, 14.9f}, {6.0f, 16.2f}},
        {"main line's east gap", {14.5f, kLineZ}, {16.5f, kLineZ}},
        {"main line's west gap", {-14.5f, kLineZ}, {-16.5f, kLineZ}},
        {"goods shed", {-6.0f, 14.8f}, {-6.0f, 16.5f}},
        {"engine shed", {-14.8f, Map6Layout::kSidingAZ}, {-16.5f, Map6Layout::kSidingAZ}},
        {"van on siding A", {-9.0f, Map6Layout::kSidingAZ - 0.9f}, {-9.0f, Map6Layout::kSidingAZ}},
        {"tank wagon on siding B", {-3.0f, Map6Layout::kSidingBZ + 0.9f}, {-3.0f, Map6Layout::kSidingBZ}},
        {"signal box", {9.0f, 11.6f}, {9.0f, 13.0f}},
        {"container in the yard", {-10.3f, 2.5f}, {-9.5f, 2.5f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(test::Reachable(centre, {c.inside.x, kY, c.inside.y})) << c.what;
        EXPECT_FALSE(test::Reachable(centre, {c.beyond.x, kY, c.beyond.y})) << c.what;
    }
}

// A falling ray stops on what the hero bumps into and passes through what the hero walks over.
TEST_F(Map6LayoutTest, SolidPiecesHaveCollidersAndTrackAndPlatformDoNot) {
    const test::GroundCase cases[] = {
        {"open wagon", {5.0f, Map6Layout::kSidingAZ}, true},
        {"sleeper stack", {8.0f, 2.5f}, true},
        {"buffer stop", {12.6f, Map6Layout::kSidingAZ}, true},
        {"main line", {0, kLineZ}, false},
        {"siding between its wagons", {-1.0f, Map6Layout::kSidingAZ}, false},
        {"platform", {-1.0f, 8.2f}, false},
    };
    test::ExpectSolidsWhereTheyStand(cases, kY);
}

// The trains wait inactive east of the yard; one sent from there runs west at its speed.
struct SentTrain {
    GameObject* train = nullptr;
    float minX = 1e9f;
    float seconds = 0;  // until it was switched off
};

// The main line's trains by name (inactive objects are found through their line).
GameObject* Train(TestWorld& tw, std::string_view name) {
    const GameObject* line = tw->Find("MainLine");
    if (!line) return nullptr;
    for (GameObject* o : line->Children())
        if (o->name == name) return o;
    return nullptr;
}

SentTrain Send(TestWorld& tw, const char* name, float limitSeconds, const std::function<bool()>& stop = {}) {
    SentTrain s;
    s.train = Train(tw, name);
    if (!s.train) return s;
    s.train->SetActive(true);
    while (s.train->ActiveSelf() && s.seconds < limitSeconds && !(stop && stop())) {
        tw.Frame();
        s.seconds += 1.0f / 60.0f;
        s.minX = std::min(s.minX, s.train->transform().Position().x);
    }
    return s;
}

TEST_F(Map6LayoutTest, EveryTrainWaitsEastOfTheYardAndASentOneIsSwitchedOffAtTheLineEnd) {
    for (const char* name : {"Train1", "Train2"}) {
        GameObject* t = Train(tw, name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->ActiveSelf()) << name;
        EXPECT_TRUE(t->CompareTag(tags::kCar)) << name << ": deadly like a car";
        EXPECT_GT(t->transform().Position().x, Map6Layout::kHalfSize + 20.0f) << name;
    }
    const float run = Map6Layout::kTrainStartX - Map6Layout::kLineEndX;
    const SentTrain s = Send(tw, "Train1", run / Map6Layout::kTrainSpeed + 5.0f);
    ASSERT_NE(s.train, nullptr);
    EXPECT_FALSE(s.train->ActiveSelf()) << "still running after " << s.seconds << " s";
    // It crossed the yard and stopped at the buffer, not before and not beyond.
    EXPECT_LT(s.minX, Map6Layout::kLineEndX + 1.5f);
    EXPECT_GT(s.minX, Map6Layout::kLineEndX - 1.5f);
    EXPECT_NEAR(s.seconds, run / Map6Layout::kTrainSpeed, 0.5f);
}

TEST_F(Map6LayoutTest, TheLineSendsItsFirstTrainFifteenToNineteenSecondsIn) {
    tw->FindWithTag(tags::kGameController)->GetComponent<GameLogic>()->activated = false;
    GameObject* trains[] = {Train(tw, "Train1"), Train(tw, "Train2")};
    ASSERT_TRUE(trains[0] && trains[1]);
    float seconds = 1.0f / 60.0f;  // the fixture's first frame
    auto sent = [&] { return trains[0]->ActiveSelf() || trains[1]->ActiveSelf(); };
    while (!sent() && seconds < 25.0f) {
        tw.Frame();
        seconds += 1.0f / 60.0f;
    }
    ASSERT_TRUE(sent());
    EXPECT_GE(seconds, 15.0f - 0.05f);
    EXPECT_LE(seconds, 19.0f + 0.05f);
    // It starts where the trains wait, east of the yard.
    for (GameObject* t : trains) {
        if (t->ActiveSelf()) {
            EXPECT_GT(t->transform().Position().x, Map6Layout::kTrainStartX - 0.5f);
        }
    }
}

// The train's body reaches from the rails to the roof and just past the wagons' sides: a hero on the
// track is killed, one at the platform's edge is not.
TEST_F(Map6LayoutTest, ATrainKillsAHeroOnTheTrackAndPassesAHeroOnThePlatform) {
    GameObject* hero = tw->FindWithTag(tags::kPlayer);
    ASSERT_NE(hero, nullptr);
    PlayerScript* p = hero->GetComponent<PlayerScript>();
    ASSERT_NE(p, nullptr);
    // Only the train may hurt the hero here: no waves, and the placed enemies stay away.
    tw->FindWithTag(tags::kGameController)->GetComponent<GameLogic>()->activated = false;
    std::vector<GameObject*> placed;
    for (const char* tag : {tags::kDog, tags::kDrone}) {
        tw->FindAllWithTag(tag, placed);
        for (GameObject* o : placed) o->SetActive(false);
    }
    std::vector<EnemyController*> ghouls;
    tw->FindObjectsOfType<EnemyController>(ghouls);
    for (EnemyController* e : ghouls) e->gameObject().SetActive(false);
    struct Case {
        const char* where;
        float z;
        bool dies;
    };
    const Case cases[] = {{"platform edge", 8.95f, false}, {"between the rails", kLineZ, true}};
    for (const Case& c : cases) {
        hero->transform().SetPosition({0, kY, c.z});
        tw.Frame();
        const float run = Map6Layout::kTrainStartX - Map6Layout::kLineEndX;
        // Stopped at the death: the results scene is not part of this world.
        const SentTrain s =
            Send(tw, "Train1", run / Map6Layout::kTrainSpeed + 5.0f, [p] { return p->health <= 0.0f; });
        ASSERT_NE(s.train, nullptr);
        EXPECT_EQ(p->health <= 0.0f, c.dies) << c.where << ": health " << p->health;
        // Sent again from the start the next time.
        s.train->SetActive(false);
        s.train->transform().SetPosition({Map6Layout::kTrainStartX, kY + Map6Layout::RailTop(), kLineZ});
    }
}

}  // namespace
}  // namespace dw::test
