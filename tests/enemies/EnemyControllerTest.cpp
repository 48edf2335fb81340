// The simple enemy: its ten bullets, its chase, its flinches, its sinking and its removal.
#include <gtest/gtest.h>

#include "content/enemies/MinorTemplates.h"
#include "enemies/EnemyController.h"
#include "enemies/ZombieFixture.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace dw::test {
namespace {

// Exercises the simple enemy by sending tagged objects into its trigger hook and then advancing
// the clock. Each bullet costs ten points, and the tenth ends the chase, switches off its agent
// and collider, and starts the sinking that ends in its destruction. Enter returns a reference
// that reads empty once the object is destroyed, which lets a test tell a used bullet from an
// object that was left alone.
class EnemyWorld : public ZombieWorld {
public:
    EnemyWorld() {
        GameObject* o = MinorTemplates::SimpleEnemy(world(), {0, 0, 0}, 0.0f);
        enemy = o->GetComponent<EnemyController>();
        Frame();
    }
    // An object tagged `tag` enters the enemy's trigger volume; returns it, empty once destroyed.
    Ref<GameObject> Enter(const char* tag) {
        GameObject* o = world().CreateObject(tag);
        o->tag = tag;
        // Kept well away from the enemy, so the physics does not report the same entry again and
        // one call counts as one bullet.
        o->transform().SetPosition({30, 5, 30});
        // Taken before the hook runs, since the hook may destroy the object and a plain pointer
        // could not show that.
        Ref<GameObject> ref = o;
        enemy->OnTriggerEnter(*o->AddComponent<SphereCollider>(0.05f));
        return ref;
    }
    EnemyController* enemy = nullptr;
};

TEST(EnemyController, SurvivesNineBulletsAndDiesOnTheTenth) {
    // Nine bullets take 90 of 100 points and leave 10; the tenth leaves 0 and kills. This enemy
    // dies at zero, unlike the dog and the drone, which survive it.
    for (int bullets : {9, 10}) {
        EnemyWorld ew;
        for (int i = 0; i < bullets; ++i) ew.Enter(tags::kBullet);
        const bool dead = bullets == 10;
        EXPECT_EQ(ew.enemy->died, dead) << bullets;
        EXPECT_EQ(ew.enemy->anim->GetBool("Died"), dead) << bullets;
        EXPECT_EQ(ew.enemy->agent->IsEnabled(), !dead) << bullets;
        EXPECT_EQ(ew.enemy->GetComponent<BoxCollider>()->IsEnabled(), !dead) << bullets;
        EXPECT_EQ(ew.logic->killCount, 0) << "the driver does not count this enemy";
    }
}

TEST(EnemyController, ABulletThatHitsIsDestroyedAndSpraysOtherTagsDoNothing) {
    EnemyWorld ew;
    // The harmless touch comes first, while the spray has not yet been started by a bullet.
    Ref<GameObject> other = ew.Enter(tags::kZombie);
    EXPECT_FALSE(ew.enemy->pS->IsPlaying());
    Ref<GameObject> bullet = ew.Enter(tags::kBullet);
    EXPECT_TRUE(ew.enemy->pS->IsPlaying());
    // A frame runs before the reference is read, so a destruction put off to the end of the frame
    // still counts.
    ew.Frame();
    EXPECT_EQ(bullet.Get(), nullptr) << "the bullet is gone";
    ASSERT_NE(other.Get(), nullptr) << "a zombie touching it is left alone";
    EXPECT_FLOAT_EQ(ew.enemy->health, 90.0f) << "one bullet, ten points, whatever the weapon";
}

TEST(EnemyController, ChasesTheHeroUntilItDies) {
    EnemyWorld ew;
    Transform& hero = ew.heroObject->transform();
    hero.SetPosition({5, 0, 6});
    ew.Frame();
    EXPECT_NEAR(Distance(ew.enemy->agent->Destination(), hero.Position()), 0.0f, 1e-4f);
    for (int i = 0; i < 10; ++i) ew.Enter(tags::kBullet);
    hero.SetPosition({-7, 0, 2});
    ew.Seconds(0.3);
    // The last living destination was (5, 0, 6), about 12.6 units from the hero's new place, so a
    // limit of 1 tells a stopped chase from a running one.
    EXPECT_GT(Distance(ew.enemy->agent->Destination(), hero.Position()), 1.0f)
        << "a dead enemy stops chasing";
}

TEST(EnemyController, AHitPicksAFlinchForOneSecondAndFlinchesAtMostOncePerSecond) {
    EnemyWorld ew;
    ew.Seconds(1.1);  // more than a second since it last flinched
    Animator* anim = ew.enemy->anim;
    ew.Enter(tags::kBullet);
    const int hit = anim->GetInteger("Hit");
    // The pick is random and not queued here, so either flinch is accepted and then remembered for
    // the later check.
    EXPECT_TRUE(hit == 1 || hit == 2) << hit;
    EXPECT_TRUE(anim->IsTriggerSet("GotHit"));
    // Cleared by hand, so that the next check shows whether the second bullet set the trigger
    // again.
    anim->ResetTrigger("GotHit");
    ew.Seconds(0.5);
    ew.Enter(tags::kBullet);
    EXPECT_EQ(anim->GetInteger("Hit"), hit) << "the pick holds for a second";
    EXPECT_FALSE(anim->IsTriggerSet("GotHit")) << "half a second after the last flinch";
    // 1.05 s after the first hit but 0.55 s after the second. The pick is back to 0, so the second
    // bullet did not extend the hold.
    ew.Seconds(0.55);
    EXPECT_EQ(anim->GetInteger("Hit"), 0) << "a second after the first hit";
    ew.Enter(tags::kBullet);
    EXPECT_TRUE(anim->IsTriggerSet("GotHit")) << "over a second after the last flinch";
}

TEST(EnemyController, ADeadEnemySinksAtThreeUnitsASecondAndIsGoneFiveSecondsLater) {
    EnemyWorld ew;
    for (int i = 0; i < 10; ++i) ew.Enter(tags::kBullet);
    Ref<GameObject> body = &ew.enemy->gameObject();
    // Read after death but before any frame, so the sinking is measured from its very start: 3
    // units a second for 1 s gives 3 units.
    const float y0 = body->transform().Position().y;
    ew.Seconds(1.0);
    EXPECT_NEAR(body->transform().Position().y, y0 - 3.0f, 0.1f);
    ew.Seconds(3.9);
    EXPECT_NE(body.Get(), nullptr) << "4.9 s after death";
    ew.Seconds(0.2);
    EXPECT_EQ(body.Get(), nullptr) << "5.1 s after death";
}

}  // namespace
}  // namespace dw::test
