// The segmented humanoid and its clips: bones and meshes, every track lands on a bone, the game's
// controllers react to their parameters, and the preview scene animates without faults.
#include <gtest/gtest.h>

#include <cmath>

#include "content/rig/HumanoidAnimations.h"
#include "content/rig/HumanoidRig.h"
#include "content/scenes/AnimPreviewScene.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Builds a segmented figure in a test world, plays clips and controllers on it, and checks bone
// positions, state names and track paths. The fixture adds the AnimationSystem, builds the figure
// and gives it an Animator with no controller, so a test that animates sets its own controller
// first. It then changes parameters, advances frames through tw and reads the result back from the
// bones or the current state. The last test leaves the fixture aside and loads a preview scene
// into a world of its own.
const char* const kClips[] = {
    "Idle",        "Walk",     "Run",      "RunBack",  "StrafeL",   "StrafeR",    "Aim",       "Fire",
    "FireLoop",    "Reload",   "Hurt1",    "Hurt2",    "Hurt3",     "AimSmall",   "FireSmall", "AimMid",
    "FireMid",     "AimBig",   "FireBig",  "AimHeavy", "FireHeavy", "ZombieWalk", "ZombieRun", "ZombieAttack",
    "ZombieShoot", "Victory1", "Victory2", "Victory3", "Dizzy"};

// One NaN or infinite component is enough to reject the whole vector.
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tw->AddSystem(std::make_unique<AnimationSystem>(tw.world()));
        hero = HumanoidRig::Build(tw.world(), {});
        anim = hero->AddComponent<Animator>();
    }
    // The path must name an existing bone, because the result of Find is used without a null
    // check.
    Vec3 At(const char* path) const { return hero->transform().Find(path)->Position(); }
    test::TestWorld tw;
    GameObject* hero = nullptr;
    Animator* anim = nullptr;
};

TEST_F(RigFixture, BonesHaveMeshesAndEveryClipTrackFindsItsBone) {
    std::vector<MeshRenderer*> meshes;
    hero->GetComponentsInChildren(meshes);
    // The count pins the number of segments, so adding or removing one means changing this number
    // too.
    EXPECT_EQ(meshes.size(), 16u);
    EXPECT_NEAR(At(HumanoidRig::kFootL).y, 0.08f, 0.05f);  // standing on the ground
    EXPECT_GT(At(HumanoidRig::kHead).y, 1.5f);
    EXPECT_LT(At(HumanoidRig::kHandL).x, 0.0f);  // left is -x when facing +z
    for (const char* name : kClips) {
        const AnimClipRef clip = HumanoidAnimations::Clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Length(), 0.0f) << name;
        // Track paths are looked up from the figure's root, the same way At does it, so a renamed
        // bone shows up here with the clip and the path that lost it.
        for (const AnimTrack& t : clip->Tracks())
            EXPECT_TRUE(hero->transform().Find(t.path)) << name << " " << t.path;
    }
    EXPECT_EQ(HumanoidAnimations::Clip("NoSuchClip"), nullptr);

    HumanoidRig::Params tall;
    tall.name = "Tall";
    tall.height = 1.2f;
    GameObject* t = HumanoidRig::Build(tw.world(), tall);
    // No frame has run and neither figure has a controller, so both heads are still where Build
    // put them and the ratio is exactly the height factor.
    EXPECT_NEAR(t->transform().Find(HumanoidRig::kHead)->Position().y, At(HumanoidRig::kHead).y * 1.2f,
                1e-3f);
}

// Every segment is the one shared box, placed on its bone's box, so figures of any size batch together.
TEST_F(RigFixture, SegmentsShareOneBoxPlacedOnTheirBones) {
    HumanoidRig::Params big;
    big.name = "Big";
    big.height = 1.3f;
    big.shoulderWidth = 1.4f;
    GameObject* other = HumanoidRig::Build(tw.world(), big);
    std::vector<MeshRenderer*> mine, theirs;
    hero->GetComponentsInChildren(mine);
    other->GetComponentsInChildren(theirs);
    ASSERT_EQ(mine.size(), theirs.size());
    // Segments are paired by index, which relies on both figures listing their children in the
    // same order; the size assertion above keeps the indexing in range.
    for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i]->mesh, theirs[i]->mesh) << mine[i]->gameObject().name;
        const Bounds a = mine[i]->LocalBounds(), b = theirs[i]->LocalBounds();
        EXPECT_GT(a.extents.y, 0.0f) << mine[i]->gameObject().name;
        EXPECT_GT(b.extents.y, a.extents.y) << "the taller figure's segments are longer";
        // World bounds follow the bone: the head's box is around the head bone, above the hips.
        const Bounds w = mine[i]->WorldBounds();
        // World and local extents agree here because nothing has animated yet; a rotated bone
        // would change its world box.
        EXPECT_NEAR(w.extents.y, a.extents.y, 1e-4f) << "rest pose: bones are unrotated";
    }
    const Bounds head =
        hero->transform().Find(HumanoidRig::kHead)->gameObject().GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_GT(head.Min().y, 1.4f);
    EXPECT_LT(head.Max().y, 2.0f);
}

TEST_F(RigFixture, HeroWalksOnForwardAndReactsToTriggers) {
    anim->SetController(HumanoidAnimations::Hero());
    tw.Seconds(0.5);
    // Copied before the run starts, so it still holds the idle pose when it is checked after the
    // loop.
    const Vec3 idleFoot = At(HumanoidRig::kFootL);
    float spread = 0.0f;  // how far apart the feet get along z while running
    for (int i = 0; i < 60; ++i) {
        anim->SetFloat("Forward", 1.0f, 0.1f, tw.frameTime());
        tw.Frame();
        // The feet swing past each other, so a single sample could catch them side by side; the
        // largest gap over the 60 frames is kept instead.
        spread = std::max(spread, std::fabs(At(HumanoidRig::kFootL).z - At(HumanoidRig::kFootR).z));
    }
    EXPECT_GT(spread, 0.4f);
    EXPECT_LT(std::fabs(idleFoot.z), 0.05f);

    anim->SetTrigger("Hurt2");
    tw.Frame();
    // These states are read at index 1. One frame is enough both to enter the state and to use up
    // the trigger.
    EXPECT_EQ(anim->CurrentStateName(1), "Hurt2");
    EXPECT_FALSE(anim->IsTriggerSet("Hurt2"));
    // Long enough for the hurt state to end and fall back to Aim without another trigger, so
    // Reload then starts from Aim.
    tw.Seconds(0.8);
    EXPECT_EQ(anim->CurrentStateName(1), "Aim");
    anim->SetTrigger("Reload");
    tw.Frame();
    EXPECT_EQ(anim->CurrentStateName(1), "Reload");
}

TEST_F(RigFixture, WeaponSetsChangeTheHoldAndTheLeftHandGrips) {
    anim->SetController(HumanoidAnimations::Hero());
    Vec3 hands[4];
    for (int type = 0; type < 4; ++type) {
        anim->SetAnimationSet(HumanoidAnimations::WeaponSet(type));
        // Each set gets time to settle before the hand is sampled. The loop ends with set 3
        // active, so the grip check below runs on that hold.
        tw.Seconds(0.3);
        hands[type] = At(HumanoidRig::kHandR);
    }
    EXPECT_GT(Distance(hands[0], hands[3]), 0.2f);  // pistol out front, heavy gun at the hip
    EXPECT_GT(hands[0].z, hands[3].z);
    // Valid types are 0 to 3; the first value past either end gives null.
    EXPECT_EQ(HumanoidAnimations::WeaponSet(4), nullptr);
    EXPECT_EQ(HumanoidAnimations::WeaponSet(-1), nullptr);

    // The goal is placed relative to the upper arm, about 0.39 away (the root of 0.0225 + 0.04 +
    // 0.09). A goal the arm could not reach would miss the 0.01 tolerance below.
    const Vec3 grip = At(HumanoidRig::kUpperArmL) + Vec3(0.15f, -0.2f, 0.3f);  // within reach
    anim->SetIKPosition(IKGoal::LeftHand, grip);
    anim->SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
    tw.Frame();
    EXPECT_LT(Distance(At(HumanoidRig::kHandL), grip), 0.01f);
}

TEST_F(RigFixture, ShopFigureDancesOnceAndZombieAttacks) {
    anim->SetController(HumanoidAnimations::ShopFigure());
    // 100 is the value the controller starts with and stands for no dance; 2 selects Victory2.
    EXPECT_EQ(anim->GetInteger("VictoryNum"), 100);
    anim->SetInteger("VictoryNum", 2);
    tw.Seconds(0.1);
    // Put back while the dance is still playing, so that the 2 is no longer set when it ends and
    // the figure can settle in Idle.
    anim->SetInteger("VictoryNum", 100);
    EXPECT_EQ(anim->CurrentStateName(), "Victory2");
    tw.Seconds(2.0);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    anim->SetTrigger("Dizzy");
    tw.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Dizzy");

    GameObject* z = HumanoidRig::Build(tw.world(), {});
    auto* za = z->AddComponent<Animator>();
    za->SetController(HumanoidAnimations::Zombie(true));
    za->SetBool("Attack", true);
    tw.Frame();
    EXPECT_EQ(za->CurrentStateName(), "Attack");
    // Attack is cleared in the same frame that Shoot is triggered, so the zombie has to go from
    // one to the other in a single frame.
    za->SetBool("Attack", false);
    za->SetTrigger("Shoot");
    tw.Frame();
    EXPECT_EQ(za->CurrentStateName(), "Shoot");
}

TEST(AnimPreviewScene, FiguresMoveAndStayFinite) {
    test::TestWorld tw;
    tw->AddSystem(std::make_unique<AnimationSystem>(tw.world()));
    tw->RegisterScene(11, "AnimPreview", AnimPreviewScene::Build);
    tw->LoadScene(11);
    tw.Frame();
    GameObject* walker = tw->Find("Walker");
    ASSERT_TRUE(walker);
    // Taken after the first frame and copied, so the distance below covers just the three seconds
    // that follow.
    const Vec3 start = walker->transform().Position();
    tw.Seconds(3.0);
    EXPECT_GT(Distance(walker->transform().Position(), start), 1.0f);
    std::vector<Transform*> all;
    for (const char* name : {"Walker", "Shooter", "Dancer", "Zombie"}) {
        GameObject* f = tw->Find(name);
        ASSERT_TRUE(f) << name;
        std::vector<MeshRenderer*> parts;
        f->GetComponentsInChildren(parts);
        for (MeshRenderer* m : parts) EXPECT_TRUE(Finite(m->transform().Position())) << name;
    }
}

}  // namespace
}  // namespace dw
