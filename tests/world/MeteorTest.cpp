// A meteor's fall as a player sees it: the rock coming down for 2 s, the marker fading in where it
// lands, and the same again each time the meteor is switched on.
#include <gtest/gtest.h>

#include "match/Tags.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Meteor.h"

namespace dw {
namespace {

// A meteor whose rock starts 8 units above its marker, its forward axis pointing up.
struct Fall {
    Fall() : tw(1.0f / 60.0f) {
        root = tw.Make("Meteor");
        // The root is off while it is put together, so no fall can begin until a test switches it
        // on with the rock, marker and colour in place.
        root->SetActive(false);
        marker = root->AddComponent<SpriteRenderer>();
        marker->color = {1, 1, 1, 0};
        rock = tw.Make("Rock", root);
        rock->tag = tags::kMeteor;
        rock->transform().SetLocalPosition({0, 8, 0});
        // The rock travels backwards along its forward axis, so pointing that axis up makes it
        // come down.
        rock->transform().SetRotation(LookRotation({0, 1, 0}, {0, 0, 1}));
        auto* rb = rock->AddComponent<Rigidbody>();
        // Kinematic and without gravity, the rock does not accelerate; its height follows from the
        // script's steady speed alone.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        rock->AddComponent<SphereCollider>(0.4f);
        meteor = root->AddComponent<Meteor>();
        meteor->activeColor = kTarget;
    }
    float Height() const { return rock->transform().Position().y; }
    static constexpr Color kTarget{1.0f, 0.3f, 0.1f, 0.8f};
    test::PhysicsWorld tw;
    GameObject* root = nullptr;
    GameObject* rock = nullptr;
    SpriteRenderer* marker = nullptr;
    Meteor* meteor = nullptr;
};

TEST(Meteor, TheRockFallsAtFourUnitsASecondForTwoSecondsThenTheMeteorSwitchesOff) {
    Fall f;
    f.tw.Frame();
    f.root->SetActive(true);
    f.tw.Seconds(1.0);
    EXPECT_NEAR(f.Height(), 4.0f, 0.1f) << "backwards along its forward axis, 4 units in 1 s";
    f.tw.Seconds(0.9);
    EXPECT_TRUE(f.root->ActiveSelf()) << "1.9 s: still falling";
    EXPECT_NEAR(f.Height(), 0.4f, 0.1f);
    f.tw.Seconds(0.2);
    EXPECT_FALSE(f.root->ActiveSelf()) << "2.1 s: gone";
}

TEST(Meteor, TheMarkerFadesInToItsColourWhereTheRockWillLand) {
    Fall f;
    f.tw.Frame();
    f.root->SetActive(true);
    f.tw.Frame();
    EXPECT_LT(f.marker->color.a, 0.25f * Fall::kTarget.a) << "starts nearly clear";
    f.tw.Seconds(0.1);
    EXPECT_GT(f.marker->color.a, 0.5f * Fall::kTarget.a) << "most of the way in 0.1 s";
    EXPECT_LT(f.marker->color.a, 0.9f * Fall::kTarget.a);
    f.tw.Seconds(0.5);
    EXPECT_NEAR(f.marker->color.a, Fall::kTarget.a, 0.01f);
    // Green is checked too, so that a fade of the alpha alone would not pass.
    EXPECT_NEAR(f.marker->color.g, Fall::kTarget.g, 0.01f);
}

TEST(Meteor, EachFallStartsAgainFromTheTopWithItsMarker) {
    Fall f;
    f.tw.Frame();
    f.root->SetActive(true);
    f.tw.Seconds(2.2);
    ASSERT_FALSE(f.root->ActiveSelf());
    f.root->SetActive(true);
    f.tw.Frame();
    // One frame at 1/60 s has already moved the rock by about 0.07 units, which the tolerance
    // allows for.
    EXPECT_NEAR(f.Height(), 8.0f, 0.1f) << "the rock is back at the top";
    EXPECT_LT(f.marker->color.a, 0.25f * Fall::kTarget.a);
    f.tw.Seconds(0.5);
    EXPECT_NEAR(f.marker->color.a, Fall::kTarget.a, 0.01f) << "the marker shows again";
    f.tw.Seconds(1.0);
    // 1.5 s into the second fall the rock has come down 6 of its 8 units; the one extra frame fits
    // in the tolerance.
    EXPECT_NEAR(f.Height(), 2.0f, 0.15f);
}

}  // namespace
}  // namespace dw
