// The area explosion on real zombie kinds: who it hurts, in which order, and when it slows time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Dog.h"
#include "enemies/DroneControl.h"
#include "enemies/ZombieFixture.h"
#include "platform/physics/SphereCollider.h"

namespace dw::test {
namespace {

// Each zombie brings two capsules, so four give 8 colliders and three give 6. The first must slow
// time and the second must not, which puts the threshold at 7 or 8 colliders, counted by collider
// and not by zombie.
TEST(FollowCamExplosion, DeadZombiesCountTowardSlowMotionButTakeNoDamage) {
    struct Case {
        int zombies;  // two capsules each
        bool slow;
    } cases[] = {{4, true}, {3, false}};
    for (const Case& c : cases) {
        ZombieWorld zw;
        std::vector<RagZomControl*> zs;
        for (int i = 0; i < c.zombies; ++i) {
            zs.push_back(zw.Spawn("simple", {0.1f * static_cast<float>(i), 0, 0}));
            // Setting the flag directly leaves health at its starting value, so any loss seen
            // below could come from the blast alone.
            zs.back()->isDead = true;  // committed: colliders still on, no longer hurt
        }
        zw.Frame();
        zw.cam->Expolde({0, 0.3f, 0}, 200, false, 2.0f);
        EXPECT_EQ(zw.cam->isSlowMo, c.slow) << c.zombies * 2 << " zombie colliders";
        for (RagZomControl* z : zs) EXPECT_FLOAT_EQ(z->health, z->startHealth);
    }
}

// A deadly blast spares the dog and drone listed before the hero and hurts those listed after,
// while a harmless one hurts all four and leaves the hero alone. List order therefore matters when
// the blast is deadly.
TEST(FollowCamExplosion, HeroHurtOnceAndOnlyLaterDogsAndDronesWhenDeadly) {
    for (bool kill : {true, false}) {
        ZombieWorld zw;
        auto withSphere = [&](const char* name, const char* tag, const Vec3& at) {
            GameObject* o = Tagged(zw.world(), name, tag, at);
            o->AddComponent<SphereCollider>(0.2f);
            return o;
        };
        // Creation order is the order the overlap query lists them in.
        Dog* dogBefore = withSphere("DogA", "Dog", {0.3f, 0, 0})->AddComponent<Dog>();
        DroneControl* droneBefore =
            withSphere("DroneA", "Drone", {-0.3f, 0, 0})->AddComponent<DroneControl>();
        GameObject* hero = &zw.hero->gameObject();
        hero->transform().SetPosition({0, 0, 0.3f});
        hero->AddComponent<SphereCollider>(0.2f);
        // A second sphere puts the hero in reach through more than one collider. Damage must still
        // land once: 30 × 0.6 = 18, leaving 82, where two hits would leave 64.
        hero->AddComponent<SphereCollider>(0.25f);
        Dog* dogAfter = withSphere("DogB", "Dog", {0, 0, -0.3f})->AddComponent<Dog>();
        DroneControl* droneAfter = withSphere("DroneB", "Drone", {0, 0.3f, 0})->AddComponent<DroneControl>();
        zw.Frame();
        zw.cam->Expolde({0, 0, 0}, 30, kill, 1.0f);
        const std::string label = kill ? "deadly" : "harmless to the hero";
        EXPECT_FLOAT_EQ(zw.hero->health, kill ? 100 - 18 : 100) << label;
        EXPECT_EQ(dogBefore->health, kill ? 200 : 170) << label;
        EXPECT_EQ(droneBefore->health, kill ? 100 : 70) << label;
        EXPECT_EQ(dogAfter->health, 170) << label;
        EXPECT_EQ(droneAfter->health, 70) << label;
    }
}

}  // namespace
}  // namespace dw::test
