// Map 1's placed dogs and drones with every engine system running: they stand on the navigation mesh,
// come for the hero, the dog bites and dies on its legs' clips, the drone spins, hovers and fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/Dog.h"
#include "enemies/DroneControl.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "match/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/app/RunReport.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/PlayerScript.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Runs scene 4 with its placed dogs and drones and checks how they approach, attack, die and get
// counted in the run report. Each test builds a fresh Map1, whose constructor sets the match
// flags, runs one frame and then collects the enemies and the hero's transform. The tests advance
// time through tw and read distances, animator states, pool counts or report text. The collected
// pointers are raw, so they must not be used once their object has been destroyed.
struct Map1 {
    // `dayLight`: played endless, so the match keeps the scene's daylight whatever the draw.
    explicit Map1(bool dayLight = false) : scene(tw.world(), 4) {
        GameLogic* g = tw->FindWithTag(tags::kGameController)->GetComponent<GameLogic>();
        g->activated = false;  // no zombies: only the placed enemies move
        g->IsEndless = dayLight;
        // The flags above have to be set before this frame, or the match would take its first step
        // without them.
        tw.Frame();
        tw->FindObjectsOfType<Dog>(dogs);
        tw->FindObjectsOfType<DroneControl>(drones);
        hero = &tw->FindWithTag(tags::kPlayer)->transform();
    }
    // Height is dropped, so a drone hovering above the hero is measured by its ground distance
    // alone.
    float Flat(const Transform& t) const {
        Vec3 d = t.Position() - hero->Position();
        d.y = 0;
        return glm::length(d);
    }
    // tw must stay declared before scene: members are constructed in declaration order, and scene
    // is built from tw.world().
    TestWorld tw;
    CatalogScene scene;
    std::vector<Dog*> dogs;
    std::vector<DroneControl*> drones;
    Transform* hero = nullptr;
};

TEST(Map1Enemies, TwoDogsAndTwoDronesStandOnTheMeshAndComeForTheHero) {
    Map1 m;
    ASSERT_EQ(m.dogs.size(), 2u);
    ASSERT_EQ(m.drones.size(), 2u);
    // Holds the dogs' distances first and the drones' after them, so with two dogs drone 0 is at
    // index 2. The 2 + i below depends on that.
    std::vector<float> start;
    for (Dog* d : m.dogs) {
        EXPECT_TRUE(d->gameObject().CompareTag(tags::kDog));
        EXPECT_TRUE(d->agent->IsOnNavMesh());
        start.push_back(m.Flat(d->transform()));
    }
    for (DroneControl* d : m.drones) {
        EXPECT_TRUE(d->gameObject().CompareTag(tags::kDrone));
        EXPECT_TRUE(d->agent->IsOnNavMesh());
        start.push_back(m.Flat(d->transform()));
    }
    m.tw.Seconds(6.0);
    for (size_t i = 0; i < m.dogs.size(); ++i)
        EXPECT_LT(m.Flat(m.dogs[i]->transform()), start[i] - 8.0f) << "dog " << i << " runs at the hero";
    for (size_t i = 0; i < m.drones.size(); ++i)
        EXPECT_LT(m.Flat(m.drones[i]->transform()), start[2 + i] - 2.0f) << "drone " << i << " follows";
}

TEST(Map1Enemies, ADogReachesTheStandingHeroAndBitesIt) {
    Map1 m;
    for (DroneControl* d : m.drones) d->gameObject().SetActive(false);  // only the dogs' bites count
    PlayerScript* hero = m.hero->gameObject().GetComponent<PlayerScript>();
    ASSERT_NE(hero, nullptr);
    bool bit = false;
    // 900 frames at 60 a second make the 15 s limit; the loop stops at the first bite.
    for (int i = 0; i < 60 * 15 && !bit; ++i) {
        m.tw.Frame();
        for (Dog* d : m.dogs) bit = bit || d->anim->CurrentStateName() == "Bite";
    }
    ASSERT_TRUE(bit) << "a dog got to the hero within 15 s";
    m.tw.Seconds(0.1);
    // An upper limit rather than an exact value, since the second dog may have bitten as well by
    // now.
    EXPECT_LE(hero->health, 100.0f - 10.0f) << "the bite took the dog's damage";
}

TEST(Map1Enemies, TheDogBitesOnItsTriggerAndFallsOnItsSideWhenItDies) {
    Map1 m;
    Dog* dog = m.dogs.front();
    Animator* anim = dog->anim;
    EXPECT_EQ(anim->CurrentStateName(), "Run");
    anim->SetTrigger("Attack");
    m.tw.Seconds(0.1);
    EXPECT_EQ(anim->CurrentStateName(), "Bite");
    // With the 0.1 s above, the bite has 0.7 s to finish and hand back to Run on its own.
    m.tw.Seconds(0.6);
    EXPECT_EQ(anim->CurrentStateName(), "Run") << "back to the chase";

    Transform* body = dog->transform().Find("Model/Body");
    ASSERT_NE(body, nullptr);
    // The dot product of two unit vectors is the cosine of the angle between them: above 0.9 is
    // within about 26 degrees of upright, and below 0.2 in size, as checked after death, is within
    // about 12 degrees of level.
    EXPECT_GT(glm::dot(body->Up(), Vec3(0, 1, 0)), 0.9f) << "upright while alive";
    dog->TakeDamage(500);
    m.tw.Seconds(1.0);
    EXPECT_EQ(anim->CurrentStateName(), "Dead");
    EXPECT_LT(std::fabs(glm::dot(body->Up(), Vec3(0, 1, 0))), 0.2f) << "lying on its side";
}

TEST(Map1Enemies, DronesSpinTheirRotorsSinkToHoverAndFire) {
    Map1 m;
    DroneControl* d = m.drones.front();
    ASSERT_EQ(d->wings.size(), 4u);
    const Quat before = d->wings[0]->LocalRotation();
    m.tw.Frame();
    EXPECT_GT(AngleBetween(before, d->wings[0]->LocalRotation()), 5.0f) << "rotors turn every frame";
    const int freeAtStart = MyObjectPool::FreeCount(MyObjectPool::myPool->pooledEnemyBullets);
    // Bullets can return to the pool during the run, so the lowest free count is tracked instead
    // of comparing just the start and the end.
    int fewestFree = freeAtStart;
    for (int i = 0; i < 360; ++i) {
        m.tw.Frame();
        fewestFree = std::min(fewestFree, MyObjectPool::FreeCount(MyObjectPool::myPool->pooledEnemyBullets));
    }
    // Checked after six seconds, when the body has had time to come down to its hover height.
    EXPECT_NEAR(d->droneBody->Position().y, d->hoverTarget->Position().y, 0.1f);
    EXPECT_LT(fewestFree, freeAtStart) << "bullets in the air";
}

TEST(Map1Enemies, TheRunReportNamesTheAtmosphereAndThePlacedEnemiesKilled) {
    Map1 m(true);
    GameLogic* g = m.tw->FindWithTag(tags::kGameController)->GetComponent<GameLogic>();
    // Each call fills a new RunReport from the registered contributors, so the before and after
    // texts are separate snapshots.
    auto json = [] {
        RunReport r;
        RunReport::RunContributors(r);
        return r.ToJson();
    };
    const std::string before = json();
    EXPECT_NE(before.find(R"("dogs_killed": 0)"), std::string::npos) << before;
    EXPECT_NE(before.find(R"("drones_killed": 0)"), std::string::npos) << before;

    g->MakeNight();
    g->MakeItRain();
    m.dogs[0]->TakeDamage(201);
    // The two drones mark the limit: 101 damage kills, while 100 leaves the other at 0 and alive,
    // so the report must count one drone and not two.
    m.drones[1]->TakeDamage(101);
    m.drones[0]->TakeDamage(100);  // alive at 0
    m.tw.Seconds(2.5);             // the dead dog's object is gone by now; it still counts
    const std::string after = json();
    // Matched as exact text, so a change in key order or spacing inside this object fails the test
    // as surely as a wrong value.
    EXPECT_NE(after.find(R"("atmosphere": {"time":"night","rain":true,"snow":false,"lightning_flashes":1})"),
              std::string::npos)
        << after;
    EXPECT_NE(after.find(R"("dogs_killed": 1)"), std::string::npos) << after;
    EXPECT_NE(after.find(R"("drones_killed": 1)"), std::string::npos) << after;
}

}  // namespace
}  // namespace dw::test
