// The animation volume: it follows the hero, and its border switches zombie and dog animators in
// either direction whatever their visibility said before.
#include <gtest/gtest.h>

#include "content/enemies/DogTemplate.h"
#include "content/enemies/MinorTemplates.h"
#include "enemies/Dog.h"
#include "enemies/ZombieFixture.h"
#include "enemies/lol.h"
#include "platform/anim/Animator.h"

namespace dw::test {
namespace {

// Checks that crossing the volume's border turns an animator on or off, whatever the visibility
// hooks did before. The fixture builds the volume through its template and runs one frame before
// the test body starts. Where the order of events matters, tests call OnTriggerEnter and
// OnTriggerExit directly with an enemy's collider; one test moves a zombie instead and lets the
// frames deliver the events. OnVisible and OnInvisible write the same animator flag as the border
// does, so the last call decides.
class VolumeWorld : public ZombieWorld {
public:
    VolumeWorld() {
        volume = MinorTemplates::AnimationVolume(world(), 12.0f)->GetComponent<lol>();
        Frame();
    }
    lol* volume = nullptr;
};

TEST(AnimationVolume, TravelsWithTheHero) {
    VolumeWorld vw;
    vw.heroObject->transform().SetPosition({-4, 0, 7});
    vw.Frame();
    EXPECT_NEAR(Distance(vw.volume->transform().Position(), Vec3(-4, 0, 7)), 0.0f, 1e-4f);
}

TEST(AnimationVolume, EnteringAnimatesAnUnseenZombieLeavingStopsASeenOne) {
    struct Case {
        bool visibleBefore;
        bool enter;
        bool animated;
    } cases[] = {{false, true, true}, {true, false, false}, {true, true, true}, {false, false, false}};
    // The rows pair both earlier states with both directions, and each gets a fresh world so no
    // animator state carries over.
    for (const Case& c : cases) {
        VolumeWorld vw;
        RagZomControl* z = vw.Spawn("simple", {5, 0, 5});
        if (c.visibleBefore) {
            z->OnVisible();
        } else {
            z->OnInvisible();
        }
        // Pins the starting state: the row "unseen, enter" proves something only if the animator
        // was really off before the border call.
        ASSERT_EQ(z->anim->IsEnabled(), c.visibleBefore);
        Collider& capsule = *z->capsules[0];
        if (c.enter) {
            vw.volume->OnTriggerEnter(capsule);
        } else {
            vw.volume->OnTriggerExit(capsule);
        }
        EXPECT_EQ(z->anim->IsEnabled(), c.animated)
            << "visible before " << c.visibleBefore << ", enter " << c.enter;
    }
}

TEST(AnimationVolume, TheLaterOfVisibilityAndTheBorderWins) {
    VolumeWorld vw;
    RagZomControl* z = vw.Spawn("simple", {5, 0, 5});
    vw.volume->OnTriggerExit(*z->capsules[0]);
    z->OnVisible();
    EXPECT_TRUE(z->anim->IsEnabled()) << "seen after it left the volume";
    vw.volume->OnTriggerEnter(*z->capsules[0]);
    z->OnInvisible();
    EXPECT_FALSE(z->anim->IsEnabled()) << "out of view after it entered";
}

TEST(AnimationVolume, AZombieWalkingInAndOutOfThePhysicalVolumeIsSwitched) {
    VolumeWorld vw;
    const Vec3 hero = vw.heroObject->transform().Position();
    // Starts 30 units out, so the later jump to 4 units crosses the border and gives the physics
    // an entry to report.
    RagZomControl* z = vw.Spawn("simple", hero + Vec3(30, 0, 0));
    vw.Frames(3);
    // Switched off by hand first, so an enabled animator after the move can only be the volume's
    // doing.
    z->OnInvisible();
    z->transform().SetPosition(hero + Vec3(4, 0, 0));
    vw.Frames(3);
    EXPECT_TRUE(z->anim->IsEnabled()) << "inside the volume";
    z->OnVisible();
    z->transform().SetPosition(hero + Vec3(30, 0, 0));
    vw.Frames(3);
    EXPECT_FALSE(z->anim->IsEnabled()) << "outside the volume";
}

TEST(AnimationVolume, SwitchesDogsTooAndLeavesOtherThingsAlone) {
    VolumeWorld vw;
    Dog* dog = DogTemplate::Build(vw.world(), {3, 0, 3}, 0.0f)->GetComponent<Dog>();
    vw.volume->OnTriggerExit(*dog->myCollider);
    EXPECT_FALSE(dog->anim->IsEnabled());
    vw.volume->OnTriggerEnter(*dog->myCollider);
    EXPECT_TRUE(dog->anim->IsEnabled());

    GameObject* prop = DogTemplate::Build(vw.world(), {-3, 0, 3}, 0.0f);
    // Everything but the tag is still a dog here, so the check shows that the tag decides and not
    // the components.
    prop->tag = "Untagged";
    vw.volume->OnTriggerExit(*prop->GetComponent<Dog>()->myCollider);
    EXPECT_TRUE(prop->GetComponent<Animator>()->IsEnabled()) << "only zombies and dogs are switched";
}

}  // namespace
}  // namespace dw::test
