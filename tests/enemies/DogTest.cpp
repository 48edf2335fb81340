// The placed dog: chase, bite, hits, death, the kill it counts and what a car does to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/enemies/DogTemplate.h"
#include "enemies/Dog.h"
#include "enemies/ZombieFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/Bull.h"

namespace dw::test {
namespace {

// A map with one of the game's dogs placed in it, as a designer places it.
class DogWorld : public ZombieWorld {
public:
    // Exercises one placed dog by calling its damage and contact hooks and then advancing the
    // world's clock. The constructor instantiates the dog from a template, Tagged makes the
    // objects it meets, and Touch hands them over as contacts without needing a physics collision.
    // Results are read from the dog itself and from the shared fixture: the kill counter and its
    // text, the wave's death count and the camera's death effect.
    DogWorld() {
        // One static template serves every DogWorld in the process, so its factory captures
        // nothing and takes the world as an argument; a captured fixture would dangle after the
        // first test.
        static const Template kDog("Dog", [](World& w) { return DogTemplate::Build(w, {0, 0, 0}, 0.0f); });
        dog = world().Instantiate(&kDog)->GetComponent<Dog>();
    }
    // A contact beginning on the dog with an object tagged `tag`.
    void Touch(GameObject* other) {
        Contact c;
        c.thisCollider = dog->myCollider;
        c.gameObject = other;
        dog->OnContactBegin(c);
    }
    GameObject* Tagged(const char* tag, int bullDamage = 0) {
        GameObject* o = world().CreateObject(tag);
        o->tag = tag;
        // With the default damage of 0 no Bull is added, so a car made here carries no damage for
        // the dog to read.
        if (bullDamage > 0) o->AddComponent<Bull>()->bullDamage = bullDamage;
        return o;
    }
    Dog* dog = nullptr;
};

TEST(Dog, SurvivesExactlyItsHealthAndDiesOnePointBeyond) {
    struct Case {
        std::vector<int> hits;
        bool dies;
    } cases[] = {
        {{200}, false},     {{201}, true},  {{100, 100}, false},
        {{100, 101}, true}, {{199}, false}, {{150, 150}, true},
    };
    // The dog starts with 200 health and dies only when the sum goes past it: 100 + 100 leaves 0
    // and it lives, 100 + 101 leaves -1 and it dies. The zombie rule differs, as that one already
    // dies below 1.
    for (const Case& c : cases) {
        DogWorld dw;
        std::string label = "hits";
        for (int h : c.hits) {
            dw.dog->TakeDamage(h);
            label.append(1, ' ').append(std::to_string(h));
        }
        EXPECT_EQ(dw.dog->isDead, c.dies) << label;
        EXPECT_EQ(dw.logic->killCount, c.dies ? 1 : 0) << label << ": a dead dog is the hero's kill";
        EXPECT_EQ(dw.killText->text, c.dies ? "1" : "0") << label;
        EXPECT_EQ(dw.dog->myCollider->IsEnabled(), !c.dies) << label;
        EXPECT_EQ(dw.dog->agent->IsEnabled(), !c.dies) << label;
    }
}

TEST(Dog, EveryHitSpraysBloodTheLethalOneToo) {
    // 10 is a hit it survives and 201 kills it outright, so both ways through TakeDamage must
    // start the spray.
    for (int damage : {10, 201}) {
        DogWorld dw;
        dw.dog->TakeDamage(damage);
        EXPECT_TRUE(dw.dog->bloodHit->IsPlaying()) << damage;
    }
}

TEST(Dog, DyingPlaysItsDeathTwoSecondsThenIsGoneAndCountsOnce) {
    DogWorld dw;
    ParticleSystem* fx = dw.world().CreateObject("DogDie")->AddComponent<ParticleSystem>();
    // Without this the effect could start by itself, and the IsPlaying check would prove nothing
    // about the death.
    fx->playOnAwake = false;
    dw.cam->DogDiePs = fx;
    // A height of 3 differs on purpose from the corpse's effect height, so copying the dog's whole
    // position would fail the y check.
    dw.dog->transform().SetPosition({4, 3, -2});
    Animator* anim = dw.dog->anim;
    dw.dog->TakeDamage(300);
    EXPECT_TRUE(anim->IsTriggerSet("Die"));
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_NEAR(fx->transform().Position().x, 4, 1e-4f);
    EXPECT_NEAR(fx->transform().Position().y, FollowCam::kDogFxHeight, 1e-4f) << "a fixed height";
    EXPECT_NEAR(fx->transform().Position().z, -2, 1e-4f);
    dw.dog->TakeDamage(50);  // an explosion reaching the corpse in the same frame
    EXPECT_EQ(dw.logic->killCount, 1);
    // 1.9 s and then 0.2 s bracket the two-second removal: still active at 1.9, inactive at 2.1.
    dw.Seconds(1.9);
    EXPECT_TRUE(dw.dog->gameObject().ActiveSelf()) << "still dying";
    dw.Seconds(0.2);
    EXPECT_FALSE(dw.dog->gameObject().ActiveSelf());
    EXPECT_EQ(dw.logic->diedZoms, 1) << "its death counts toward the wave";
}

TEST(Dog, ChasesTheHeroFromOneSecondEveryTenthOfASecond) {
    DogWorld dw;
    Transform& hero = dw.heroObject->transform();
    hero.SetPosition({6, 0, 8});
    // Stops just short of the first chase tick at 1 s; the next 0.1 s brings the clock to about
    // 1.06 and past it.
    dw.Seconds(0.96);
    EXPECT_FALSE(dw.dog->agent->HasPath()) << "no destination before 1 s";
    dw.Seconds(0.1);
    EXPECT_NEAR(Distance(dw.dog->agent->Destination(), hero.Position()), 0.0f, 1e-4f);
    hero.SetPosition({-3, 0, 1});
    // A little more than one 0.1 s period, so at least one new destination is set after the hero
    // moved.
    dw.Seconds(0.12);
    EXPECT_NEAR(Distance(dw.dog->agent->Destination(), hero.Position()), 0.0f, 1e-4f);
    dw.dog->TakeDamage(201);
    hero.SetPosition({9, 0, 9});
    dw.Seconds(0.5);
    // If the last destination stays near (-3, 0, 1), it lies about 14.4 units from the hero's new
    // place, far beyond the limit of 1.
    EXPECT_GT(Distance(dw.dog->agent->Destination(), hero.Position()), 1.0f) << "a dead dog stops chasing";
}

TEST(Dog, ContactsBulletsHurtTheHeroIsBittenACarDoesNothing) {
    DogWorld dw;
    dw.Touch(dw.Tagged(tags::kBullet, 30));
    EXPECT_EQ(dw.dog->health, 170);
    dw.Touch(dw.Tagged(tags::kCar));
    EXPECT_EQ(dw.dog->health, 170) << "a car does nothing to a dog";
    EXPECT_FALSE(dw.dog->isDead);
    // Checked before the hero's contact, because the bite starts this same audio source.
    EXPECT_FALSE(dw.dog->aud->IsPlaying());
    dw.Touch(&dw.heroObject->transform().gameObject());
    EXPECT_TRUE(dw.dog->anim->IsTriggerSet("Attack"));
    EXPECT_TRUE(dw.dog->aud->IsPlaying()) << "it snarls as it bites";
    EXPECT_EQ(dw.dog->health, 170);
}

TEST(Dog, ActivatedAgainItHasFullHealthItsColliderAndItsAgent) {
    DogWorld dw;
    dw.dog->TakeDamage(250);
    // Runs past the two-second removal, so the activation below is a true reuse of an inactive
    // dog.
    dw.Seconds(2.1);
    ASSERT_FALSE(dw.dog->gameObject().ActiveSelf());
    dw.dog->gameObject().SetActive(true);
    EXPECT_EQ(dw.dog->health, 200);
    EXPECT_FALSE(dw.dog->isDead);
    EXPECT_TRUE(dw.dog->myCollider->IsEnabled());
    EXPECT_TRUE(dw.dog->agent->IsEnabled());
    // Exactly full health is the sharpest probe: 200 - 200 leaves 0 and it lives, while a dog
    // restored to 199 would die.
    dw.dog->TakeDamage(200);
    EXPECT_FALSE(dw.dog->isDead);
}

}  // namespace
}  // namespace dw::test
