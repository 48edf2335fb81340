// How close the hero must be before a zombie acts on it: the bomber commits, the shooter fires and
// the giant swings only inside their reach, each border tried from both sides.
#include <gtest/gtest.h>

#include <string>

#include "enemies/ZombieFixture.h"
#include "platform/anim/Animator.h"

namespace dw::test {
namespace {

// A zombie of `kind` at the origin with the hero `distance` away along +x; `shootDelay` is the
// shooter's first-shot draw.
RagZomControl* Facing(ZombieWorld& zw, const char* kind, float distance, double shootDelay = 1.0) {
    zw.hero->transform().SetPosition({distance, 0, 0});
    GameObject* z = zw.world().Instantiate(ZombieKinds::TemplateFor(kind));
    z->SetActive(false);
    z->transform().SetPosition({0, 0, 0});
    zw.Queue({shootDelay});
    z->SetActive(true);
    zw.tw()->random().ClearQueue();
    return z->GetComponent<RagZomControl>();
}

std::string At(float distance) {
    return "hero " + std::to_string(distance) + " away";
}

TEST(ZombieReach, BomberCommitsAndBlowsUpOnlyWithinOneUnit) {
    const struct {
        float distance;
        bool blows;
    } cases[] = {{0.5f, true}, {0.95f, true}, {1.0f, false}, {1.05f, false}, {1.5f, false}, {2.0f, false}};
    for (const auto& c : cases) {
        ZombieWorld zw;
        RagZomControl* bomber = Facing(zw, "punk", c.distance);
        // Its check runs at once and then every second; the fuse burns 0.8 s.
        zw.Seconds(0.9);
        EXPECT_EQ(bomber->isDead, c.blows) << At(c.distance);
        EXPECT_EQ(bomber->Tnt->gameObject().ActiveSelf(), !c.blows) << At(c.distance) << ": the dynamite";
        EXPECT_EQ(zw.logic->killCount, c.blows ? 1 : 0) << At(c.distance);
        zw.Seconds(2.2);  // two more checks with the hero still there
        EXPECT_EQ(bomber->isDead, c.blows) << At(c.distance) << ", later";
    }
}

TEST(ZombieReach, ShooterFiresOnlyWithinThreeUnits) {
    const struct {
        float distance;
        bool fires;
    } cases[] = {{1.0f, true}, {2.9f, true}, {3.0f, false}, {3.1f, false}, {3.5f, false}, {5.0f, false}};
    for (const auto& c : cases) {
        ZombieWorld zw;
        RagZomControl* shooter = Facing(zw, "popo", c.distance);
        // First aim at 1 s, the shot leaves 0.3 s later; then every second.
        bool launched = false;
        for (int i = 0; i < 150; ++i) {  // three seconds
            zw.Frame();
            launched = launched || ZombieWorld::ActiveIn(zw.pool->pooledEnemyBullets) > 0;
        }
        EXPECT_EQ(launched, c.fires) << At(c.distance);
        EXPECT_FALSE(shooter->isDead);
    }
}

TEST(ZombieReach, GiantSwingsOnlyWithinItsReach) {
    const struct {
        const char* kind;
        float distance;
        bool swings;
    } cases[] = {{"giant", 0.5f, true},   {"giant", 0.95f, true}, {"giant", 1.0f, false},
                 {"giant", 1.05f, false}, {"giant", 1.5f, false}, {"simple", 0.5f, false}};
    for (const auto& c : cases) {
        ZombieWorld zw;
        RagZomControl* z = Facing(zw, c.kind, c.distance);
        zw.Frame();
        EXPECT_EQ(z->anim->GetBool("Attack"), c.swings) << c.kind << ", " << At(c.distance);
    }
}

TEST(ZombieReach, GiantKeepsSwingingWhileTheHeroStaysAndStopsASecondAfterItLeaves) {
    ZombieWorld zw;
    RagZomControl* giant = Facing(zw, "giant", 0.5f);
    // What the animator is given at the end of each frame, for three seconds in reach.
    int framesWithoutSwing = 0;
    for (int i = 0; i < 150; ++i) {
        zw.Frame();
        framesWithoutSwing += !giant->anim->GetBool("Attack");
    }
    EXPECT_EQ(framesWithoutSwing, 0);
    zw.hero->transform().SetPosition({4, 0, 0});
    zw.Seconds(0.9);
    EXPECT_TRUE(giant->anim->GetBool("Attack")) << "the swing runs out";
    zw.Seconds(0.2);
    EXPECT_FALSE(giant->anim->GetBool("Attack"));
}

}  // namespace
}  // namespace dw::test
