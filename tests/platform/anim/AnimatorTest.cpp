// Animator parameters, state machine transitions, blending, animation sets and property tracks.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimProperty.h"
#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationSet.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// A rig of one bone whose local x position tells which clip is showing.
class AnimFixture : public ::testing::Test {
protected:
    // The world needs an AnimationSystem for its animators to advance. The bone is a child of the
    // animated object because clips address their targets by a path below the Animator, here
    // simply "Bone".
    void SetUp() override {
        tw.world().AddSystem(std::make_unique<AnimationSystem>(tw.world()));
        root = tw.Make("Figure");
        bone = tw.Make("Bone", root);
        anim = root->AddComponent<Animator>();
    }
    // Builds a clip that holds one x from start to end. Whatever time the clip is at, the bone's x
    // then names the clip, and during a blend it shows the weights.
    static AnimClipRef Pose(const char* name, float x, float length = 1.0f, bool loop = true) {
        auto c = std::make_shared<AnimationClip>(name, length, loop);
        c->Position("Bone", 0.0f, {x, 0, 0}).Position("Bone", length, {x, 0, 0});
        return c;
    }
    float BoneX() const { return bone->transform().LocalPosition().x; }

    test::TestWorld tw;
    GameObject* root = nullptr;
    GameObject* bone = nullptr;
    Animator* anim = nullptr;
};

// Exponential damping covers 1 - 1/e, about 0.632, of the distance in one damping time, whatever
// the frame rate. Ten more damping times bring the value to the target within 0.001.
TEST(AnimatorParams, DampedFloatCovers63PercentInOneDampingTime) {
    const float frameTimes[] = {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f};
    for (float dt : frameTimes) {
        test::TestWorld tw;
        Animator* a = tw.MakeWith<Animator>("a");
        // Whole frames only approximate the damping time: at 144 frames per second it is 14
        // instead of 14.4. That is why the check below allows a tenth of 0.632 either way.
        const int frames = static_cast<int>(std::lround(0.1f / dt));
        for (int i = 0; i < frames; ++i) a->SetFloat("Forward", 2.0f, 0.1f, dt);
        EXPECT_NEAR(a->GetFloat("Forward") / 2.0f, 0.632f, 0.0632f) << "frame time " << dt;
        for (int i = 0; i < frames * 10; ++i) a->SetFloat("Forward", 2.0f, 0.1f, dt);
        EXPECT_NEAR(a->GetFloat("Forward"), 2.0f, 1e-3f);
    }
}

TEST_F(AnimFixture, TriggerFiresOneTransitionAndIsConsumed) {
    auto c = std::make_shared<AnimatorController>();
    c->Param("Boom", AnimParamType::Trigger);
    const int idle = c->AddState("Idle", Pose("Idle", 0.0f));
    const int shot = c->AddState("Shot", Pose("Shot", 1.0f, 0.5f, false));
    const int shot2 = c->AddState("Shot2", Pose("Shot2", 2.0f));
    c->AddTransition(idle, shot, 0.0f).If("Boom");
    c->AddTransition(shot, shot2, 0.0f).If("Boom");  // would fire too if the trigger stayed set
    // Exit time is measured in clip lengths, so 1.0 means after the full 0.5 s of Shot. The three
    // frames and 0.6 s run below go past it.
    c->AddTransition(shot, idle, 0.0f).ExitTime(1.0f);
    anim->SetController(c);

    tw.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    anim->SetTrigger("Boom");
    tw.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Shot");
    EXPECT_FALSE(anim->IsTriggerSet("Boom"));
    // With a blend time of 0 the new pose appears in the same frame as the state change.
    EXPECT_FLOAT_EQ(BoneX(), 1.0f);
    tw.Frames(3);
    EXPECT_EQ(anim->CurrentStateName(), "Shot");
    tw.Seconds(0.6);  // the non-looping shot ends and its exit time returns to idle
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(BoneX(), 0.0f);
}

TEST_F(AnimFixture, AnyStateTriggerFiresOncePerSet) {
    auto c = std::make_shared<AnimatorController>();
    const int idle = c->AddState("Idle", Pose("Idle", 0.0f));
    const int hurt = c->AddState("Hurt1", Pose("Hurt1", 3.0f, 0.4f, false));
    // An any-state transition can also start from Hurt1 itself, so a trigger that stayed set would
    // restart the clip on each frame. The parameter is used here without having been declared
    // through Param.
    c->AddAnyTransition(hurt, 0.05f).If("Hurt1");
    c->AddTransition(hurt, idle, 0.05f).ExitTime(1.0f);
    anim->SetController(c);
    anim->SetTrigger("Hurt1");
    tw.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Hurt1");
    // A restart would throw the normalised time back towards 0, so a later value above this one
    // shows that the clip simply played on.
    const float t0 = anim->CurrentNormalizedTime();
    tw.Frames(5);
    // Not restarted: the any-state transition needs a new trigger.
    EXPECT_GT(anim->CurrentNormalizedTime(), t0);
    tw.Seconds(0.6);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    // An unknown trigger name neither fires nor crashes.
    anim->SetTrigger("Hurt9");
    tw.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
}

TEST_F(AnimFixture, BoolTransitionsBothWaysWithBlend) {
    auto c = std::make_shared<AnimatorController>();
    c->Param("Attack", AnimParamType::Bool);
    const int walk = c->AddState("Walk", Pose("Walk", 0.0f));
    const int attack = c->AddState("Attack", Pose("Attack", 1.0f));
    // The two opposite conditions keep each state stable while the bool holds its value, so the
    // bool does not need to be consumed.
    c->AddTransition(walk, attack, 0.2f).If("Attack");
    c->AddTransition(attack, walk, 0.2f).IfNot("Attack");
    anim->SetController(c);
    tw.Frames(2);
    EXPECT_EQ(anim->CurrentStateName(), "Walk");

    anim->SetBool("Attack", true);
    tw.Frame();
    // The destination counts as the current state from the first frame of the cross-fade, while
    // the pose is still mostly the old one.
    EXPECT_EQ(anim->CurrentStateName(), "Attack");
    EXPECT_TRUE(anim->IsInTransition());
    // About half of the 0.2 s blend has passed, so x is near 0.5 between Walk at 0 and Attack at
    // 1. The wide bounds leave room for the frame in which the transition began.
    tw.Seconds(0.1);
    EXPECT_GT(BoneX(), 0.2f);  // part way through the cross-fade
    EXPECT_LT(BoneX(), 0.8f);
    tw.Seconds(0.2);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_NEAR(BoneX(), 1.0f, 1e-5f);
    EXPECT_TRUE(anim->GetBool("Attack"));  // bools are not consumed

    anim->SetBool("Attack", false);
    tw.Seconds(0.3);
    EXPECT_EQ(anim->CurrentStateName(), "Walk");
    EXPECT_NEAR(BoneX(), 0.0f, 1e-5f);
}

TEST_F(AnimFixture, DisabledAnimatorLeavesPoseUnchanged) {
    auto c = std::make_shared<AnimatorController>();
    const int idle = c->AddState("Idle", Pose("Idle", 0.5f));
    const int shot = c->AddState("Shot", Pose("Shot", 1.0f));
    c->AddTransition(idle, shot, 0.0f).If("Boom");
    anim->SetController(c);
    tw.Frame();
    EXPECT_FLOAT_EQ(BoneX(), 0.5f);

    anim->SetEnabled(false);
    // A pose set by hand while the animator is off. If it were still evaluated, Idle would pull x
    // back to 0.5.
    bone->transform().SetLocalPosition({7, 8, 9});
    bone->transform().SetLocalRotation(EulerToQuat({10, 20, 30}));
    // Parameters can still be set while the animator is disabled. The trigger is neither dropped
    // nor consumed, and it fires on the first frame after enabling.
    anim->SetTrigger("Boom");
    const float time = anim->CurrentNormalizedTime();
    tw.Frames(10);
    EXPECT_EQ(bone->transform().LocalPosition(), Vec3(7, 8, 9));
    EXPECT_NEAR(AngleBetween(bone->transform().LocalRotation(), EulerToQuat({10, 20, 30})), 0.0f, 1e-3f);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(anim->CurrentNormalizedTime(), time);
    EXPECT_TRUE(anim->IsTriggerSet("Boom"));

    anim->SetEnabled(true);
    tw.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Shot");
}

TEST_F(AnimFixture, BlendTreesFollowForwardAndTurn) {
    auto c = std::make_shared<AnimatorController>();
    // Each clip sits at a point made of Turn and Forward, in that order. At (0, 0.5) the pose lies
    // halfway between Idle at 0 and Run at 10, which gives 5.
    c->AddBlend2D("Move", "Turn", "Forward",
                  {{Pose("Idle", 0.0f), {0, 0}},
                   {Pose("Run", 10.0f), {0, 1}},
                   {Pose("Back", -10.0f), {0, -1}},
                   {Pose("StrafeR", 20.0f), {1, 0}},
                   {Pose("StrafeL", -20.0f), {-1, 0}}});
    anim->SetController(c);
    const struct {
        float turn, forward, x;
    } cases[] = {{0, 0, 0}, {0, 1, 10}, {0, -1, -10}, {1, 0, 20}, {-1, 0, -20}, {0, 0.5f, 5}};
    for (const auto& k : cases) {
        anim->SetFloat("Turn", k.turn);
        anim->SetFloat("Forward", k.forward);
        tw.Frame();
        EXPECT_NEAR(BoneX(), k.x, 1e-3f) << k.turn << "," << k.forward;
    }

    auto c1 = std::make_shared<AnimatorController>();
    // The thresholds are listed from high to low on purpose: the result must not depend on the
    // order in which clips are added. Forward 0.25 gives a quarter of Run, 2.5.
    c1->AddBlend1D("Speed", "Forward", {{Pose("Run", 10.0f), {1, 0}}, {Pose("Idle", 0.0f), {0, 0}}});
    anim->SetController(c1);
    anim->SetFloat("Forward", 0.25f);
    tw.Frame();
    EXPECT_NEAR(BoneX(), 2.5f, 1e-3f);
    anim->SetFloat("Forward", 3.0f);  // beyond the last threshold: the last clip alone
    tw.Frame();
    EXPECT_NEAR(BoneX(), 10.0f, 1e-3f);
}

TEST_F(AnimFixture, AnimationSetSwapsClipsByName) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Fire", Pose("Fire", 1.0f));
    anim->SetController(c);
    tw.Frame();
    EXPECT_FLOAT_EQ(BoneX(), 1.0f);
    auto heavy = std::make_shared<AnimationSet>("heavy");
    // The key is the name of the clip to replace. The controller is left unchanged, which is why
    // clearing the set brings the original clip back on the next frame.
    heavy->Override("Fire", Pose("FireHeavy", 4.0f));
    anim->SetAnimationSet(heavy);
    tw.Frame();
    EXPECT_FLOAT_EQ(BoneX(), 4.0f);
    anim->SetAnimationSet(nullptr);
    tw.Frame();
    EXPECT_FLOAT_EQ(BoneX(), 1.0f);
}

TEST_F(AnimFixture, PlaybackSpeedAndUpperLayerMask) {
    auto c = std::make_shared<AnimatorController>();
    auto ramp = std::make_shared<AnimationClip>("Ramp", 1.0f, false);
    ramp->Position("Bone", 0.0f, {0, 0, 0}).Position("Bone", 1.0f, {1, 0, 0});
    c->AddState("Ramp", ramp);
    // The mask limits this layer to "Other", at half weight. AddLayer returns the index that
    // AddState needs to place a state on the layer instead of on the base one.
    const int upper = c->AddLayer("Upper", 0.5f, {"Other"});
    auto arms = std::make_shared<AnimationClip>("Arms", 1.0f, true);
    // The key of 100 for "Bone" is bait: even at half weight it would push x far from the expected
    // 0.5 if the mask were ignored.
    arms->Position("Bone", 0.0f, {100, 0, 0}).Position("Other", 0.0f, {0, 4, 0});
    c->AddState("Arms", arms, upper);
    GameObject* other = tw.Make("Other", root);
    anim->SetController(c);
    // 0.25 s at double speed is 0.5 s into the one-second ramp from 0 to 1, so x is 0.5.
    anim->speed = 2.0f;
    tw.Seconds(0.25);
    EXPECT_NEAR(BoneX(), 0.5f, 0.02f);  // twice as fast; the masked layer leaves "Bone" alone
    EXPECT_NEAR(other->transform().LocalPosition().y, 2.0f, 1e-4f);  // half weight over rest 0
}

// A stand-in for a UI element: position, colour and alpha through the generic property interface.
class FakeRect : public Component, public AnimatedProperty {
public:
    Vec2 anchoredPosition{0, 0};
    Color color{1, 1, 1, 1};
    // Says which properties this component can take. The getter and setter treat any other id as
    // the colour, so they depend on callers asking here first.
    bool HasAnimatedProperty(int id) const override {
        return id == AnimProperty::AnchoredPosition || id == AnimProperty::Color;
    }
    Vec4 GetAnimatedProperty(int id) const override {
        if (id == AnimProperty::AnchoredPosition) return {anchoredPosition, 0, 0};
        return {color.r, color.g, color.b, color.a};
    }
    // Values of every type travel as a Vec4. A position uses only the first two components and the
    // rest are dropped.
    void SetAnimatedProperty(int id, const Vec4& v) override {
        if (id == AnimProperty::AnchoredPosition)
            anchoredPosition = Vec2(v);
        else
            color = {v.x, v.y, v.z, v.w};
    }
};

TEST_F(AnimFixture, PropertyTracksAnimateUiLikeValuesAndActiveFlag) {
    GameObject* banner = tw.Make("Banner", root);
    GameObject* label = tw.Make("Label", banner);
    auto* rect = label->AddComponent<FakeRect>();
    // The banner starts inactive, and the Hidden state has no clip and so writes nothing. Only the
    // Active key of the shown clip can switch it on.
    banner->SetActive(false);

    auto show = std::make_shared<AnimationClip>("WaveClear", 0.5f, false);
    // The key at time 0 activates the banner as soon as the clip starts. Label paths go through
    // the banner, relative to the object that holds the Animator.
    show->Active("Banner", 0.0f, true)
        .Key("Banner/Label", AnimProperty::AnchoredPosition, 0.0f, {0, -100, 0, 0})
        .Key("Banner/Label", AnimProperty::AnchoredPosition, 0.5f, {0, 0, 0, 0})
        .Key("Banner/Label", AnimProperty::Color, 0.0f, {1, 1, 1, 0})
        .Key("Banner/Label", AnimProperty::Color, 0.5f, {1, 0.5f, 0, 1})
        .Key("Banner/Missing", AnimProperty::Alpha, 0.0f, {1, 0, 0, 0});  // no target: skipped
    auto c = std::make_shared<AnimatorController>();
    const int hidden = c->AddState("Hidden", nullptr);
    const int shown = c->AddState("Shown", show);
    c->AddTransition(hidden, shown, 0.0f).If("WaveClear");
    anim->SetController(c);
    tw.Frame();
    EXPECT_FALSE(banner->ActiveSelf());

    anim->SetTrigger("WaveClear");
    tw.Frame();
    EXPECT_TRUE(banner->ActiveSelf());
    tw.Seconds(0.25);
    // Half of the 0.5 s slide from -100 to 0 gives -50. The frame that started the clip adds about
    // 3 units, hence the tolerance of 5.
    EXPECT_NEAR(rect->anchoredPosition.y, -50.0f, 5.0f);
    EXPECT_NEAR(rect->color.a, 0.5f, 0.05f);
    // Runs past the end of a clip that does not loop, so the last keys have to hold exactly.
    tw.Seconds(0.5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(rect->color.g, 0.5f);
}

TEST_F(AnimFixture, UnscaledAnimatorRunsWhilePaused) {
    auto c = std::make_shared<AnimatorController>();
    auto ramp = std::make_shared<AnimationClip>("Ramp", 1.0f, false);
    ramp->Position("Bone", 0.0f, {0, 0, 0}).Position("Bone", 1.0f, {1, 0, 0});
    c->AddState("Ramp", ramp);
    anim->SetController(c);
    // Stops scaled time, so 30 frames pass without moving the clip.
    tw->clock().timeScale = 0.0f;
    tw.Frames(30);
    EXPECT_FLOAT_EQ(BoneX(), 0.0f);
    anim->unscaledTime = true;
    tw.Frames(30);
    // 30 frames are half a second of real time, half of the ramp. The frames that passed before
    // the flag was set are not made up for, or x would be close to 1.
    EXPECT_NEAR(BoneX(), 0.5f, 0.02f);
}

}  // namespace
}  // namespace dw
