// Two-bone IK: reachable goals are met exactly, unreachable ones give a straight arm, weights blend.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/TwoBoneIK.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Builds a small arm rig under a moved and turned root and checks where the solver puts its hand.
// Two tests call TwoBoneIK::Solve directly, and the last one sets goals from a behaviour on an
// Animator and steps the world. The fixture makes a new rig for each test, but solves within one
// test run one after another on the same bones, so each starts from the pose the last one left.
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class ArmFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = tw.Make("Hero");
        // With the root offset and turned by 40 degrees, world and local space differ, so a solver
        // that mixed them up would miss the goals.
        root->transform().SetPosition({1, 0, 2});
        root->transform().SetEulerAngles({0, 40, 0});
        upper = tw.Make("UpperArmL", root);
        upper->transform().SetLocalPosition({-0.3f, 1.4f, 0});
        lower = tw.Make("LowerArmL", upper);
        // The bones are 0.3 and 0.25 long, so the hand can be between 0.05 and 0.55 from the
        // shoulder.
        lower->transform().SetLocalPosition({0, -0.3f, 0});
        lower->transform().SetLocalEulerAngles({-20, 0, 0});  // a slight bend, as in a rest pose
        hand = tw.Make("HandL", lower);
        hand->transform().SetLocalPosition({0, -0.25f, 0});
    }
    Vec3 Shoulder() const { return upper->transform().Position(); }
    Vec3 Hand() const { return hand->transform().Position(); }

    test::TestWorld tw;
    GameObject *root = nullptr, *upper = nullptr, *lower = nullptr, *hand = nullptr;
};

TEST_F(ArmFixture, ReachableGoalsAreMet) {
    // The offsets are about 0.37, 0.42, 0.50 and 0.11 long, all inside the reach of 0.05 to 0.55.
    const Vec3 offsets[] = {{0.2f, 0.1f, 0.3f}, {-0.1f, -0.35f, 0.2f}, {0, 0.5f, 0.01f}, {0.05f, 0, 0.1f}};
    for (const Vec3& off : offsets) {
        const Vec3 goal = Shoulder() + off;
        TwoBoneIK::Solve(upper->transform(), lower->transform(), hand->transform(), goal, 1.0f);
        EXPECT_LT(Distance(Hand(), goal), 1e-3f) << off.x << "," << off.y << "," << off.z;
        // Bone lengths are untouched.
        EXPECT_NEAR(Distance(lower->transform().Position(), Shoulder()), 0.3f, 1e-4f);
    }
}

TEST_F(ArmFixture, UnreachableGoalStretchesTowardItWithoutNaN) {
    // A goal far out of reach, one exactly at full stretch (0.55), and one on the shoulder itself,
    // where the direction to the goal has zero length.
    const Vec3 goals[] = {Shoulder() + Vec3(0, 0, 5), Shoulder() + Vec3(0, -0.55f, 0), Shoulder()};
    for (const Vec3& goal : goals) {
        TwoBoneIK::Solve(upper->transform(), lower->transform(), hand->transform(), goal, 1.0f);
        ASSERT_TRUE(Finite(Hand()));
        ASSERT_TRUE(Finite(lower->transform().Position()));
    }
    const Vec3 far = Shoulder() + Vec3(3, 1, 2);
    TwoBoneIK::Solve(upper->transform(), lower->transform(), hand->transform(), far, 1.0f);
    EXPECT_NEAR(Distance(Hand(), Shoulder()), 0.55f, 1e-3f);
    // A dot product above 0.9999 means the arm points within about 0.8 degrees of the goal.
    EXPECT_GT(glm::dot(glm::normalize(Hand() - Shoulder()), glm::normalize(far - Shoulder())), 0.9999f);
    const Vec3 nan(std::nanf(""), 0, 0);
    TwoBoneIK::Solve(upper->transform(), lower->transform(), hand->transform(), nan, 1.0f);
    EXPECT_TRUE(Finite(Hand()));
}

TEST_F(ArmFixture, AnimatorIKPassUsesGoalsSetByBehaviours) {
    struct Grip : Behaviour {
        Vec3 target;
        float weight = 1.0f;
        void OnIKPass() override {
            auto* a = GetComponent<Animator>();
            a->SetIKPosition(IKGoal::LeftHand, target);
            a->SetIKPositionWeight(IKGoal::LeftHand, weight);
            a->SetIKRotation(IKGoal::LeftHand, EulerToQuat({0, 90, 0}));
            a->SetIKRotationWeight(IKGoal::LeftHand, weight);
        }
    };
    tw.world().AddSystem(std::make_unique<AnimationSystem>(tw.world()));
    auto* anim = root->AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", nullptr);
    anim->SetController(c);
    auto* grip = root->AddComponent<Grip>();
    // Taken before the first frame, so it is the hand's rest position, which the weight 0 check at
    // the end compares with.
    const Vec3 start = Hand();
    grip->target = Shoulder() + Vec3(0.1f, -0.1f, 0.35f);
    tw.Frame();
    EXPECT_LT(Distance(Hand(), grip->target), 1e-3f);
    EXPECT_LT(AngleBetween(hand->transform().Rotation(), EulerToQuat({0, 90, 0})), 0.1f);

    // Weight 0 leaves the animated pose (the clip has no arm tracks, so the arm stays where IK left
    // it); a fresh rig at weight 0 keeps its hand.
    grip->weight = 0.0f;
    // The first frame bent the arm, so the local pose from SetUp is put back by hand; otherwise
    // the hand could not be back at start.
    hand->transform().SetLocalPosition({0, -0.25f, 0});
    lower->transform().SetLocalEulerAngles({-20, 0, 0});
    upper->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    tw.Frame();
    EXPECT_LT(Distance(Hand(), start), 1e-4f);
}

}  // namespace
}  // namespace dw
