// The hazards as a map builder places them with one call: each works where it is put and turned.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "content/world/HazardKit.h"
#include "content/world/MeteorShower.h"
#include "match/Tags.h"
#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Blender.h"
#include "world/TennisMachine.h"

namespace dw {
namespace {

// Each hazard is built through its one HazardKit call, then watched as simulated time passes, with
// checks placed just before and just after the moment something should change. The train, meteor,
// shower and launcher tests check position as well as the active state, so a wrong heading shows
// up. The blender is worked through real mouse input and a camera, and the blast light is judged
// by its intensity alone. Every test builds its own world, so no timing carries over.
TEST(HazardKit, ARailwaysTrainComesOutOfItsTunnelRunsTheLineAndIsSwitchedOffInTheFarOne) {
    test::PhysicsWorld tw(0.02f);
    tw.StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    // Heading 90: the line runs along +x from x = -10, 20 units in the open.
    HazardKit::RailwayParts rail = HazardKit::Railway(tw.world(), {-10, 0, 5}, 90.0f, 20.0f, 2, 10.0f);
    ASSERT_EQ(rail.trains.size(), 2u);
    for (GameObject* t : rail.trains) EXPECT_FALSE(t->ActiveSelf()) << "trains wait until sent";
    // Fixes the random draws, so the outcome is known: the checks below expect a train after 15 s,
    // and that it is trains[1].
    tw.QueueDraws({15, 1, 39});
    tw.Frame();
    tw.Seconds(15.05);
    GameObject* train = rail.trains[1];
    ASSERT_TRUE(train->ActiveSelf());
    EXPECT_TRUE(train->CompareTag(tags::kCar));
    tw.Seconds(1.0);
    const Vec3 p = train->transform().Position();
    // The train starts at x = -10 and covers 10 units a second, which puts it near 0. The
    // tolerance leaves room for the extra 0.05 s waited above, worth 0.5 units.
    EXPECT_NEAR(p.x, 0.0f, 0.6f) << "10 units down the line after 1 s";
    EXPECT_NEAR(p.z, 5.0f, 1e-3f);
    // The far tunnel's mouth is at x = 10 and it is a train's length deep: the train goes in whole.
    tw.Seconds(2.6);
    EXPECT_TRUE(train->ActiveSelf()) << "its last car has not reached the tunnel yet";
    tw.Seconds(3.0);
    EXPECT_FALSE(train->ActiveSelf()) << "switched off inside the far tunnel";
}

TEST(HazardKit, AMeteorLandsOnItsMarkerTwoSecondsAfterItIsSwitchedOn) {
    // Two headings, because the rock must reach the same marker whichever way it comes in.
    for (const float yaw : {0.0f, 135.0f}) {
        test::PhysicsWorld tw(0.02f);
        const Vec3 landing{3, 0, -2};
        GameObject* m = HazardKit::Meteor(tw.world(), landing, yaw);
        EXPECT_FALSE(m->ActiveSelf());
        tw.Frame();
        m->SetActive(true);
        GameObject* rock = m->FindChild("Rock");
        ASSERT_NE(rock, nullptr);
        EXPECT_TRUE(rock->CompareTag(tags::kMeteor)) << "deadly to the hero";
        tw.Seconds(1.0);
        const float midway = Distance(rock->transform().Position(), landing);
        EXPECT_GT(midway, 3.0f) << "still in the air";
        EXPECT_GT(rock->transform().Position().y, 3.0f);
        // Now 1.96 s after switching on, just short of the landing; the 0.1 s further down goes
        // past the 2 s mark, when the whole meteor is switched off.
        tw.Seconds(0.96);
        // The rock's position is its centre, so at touchdown it is one radius above the landing
        // point.
        EXPECT_LT(Distance(rock->transform().Position(), landing + Vec3(0, HazardKit::kMeteorRadius, 0)),
                  0.3f)
            << "yaw " << yaw << ": on the marker";
        EXPECT_GT(m->GetComponent<SpriteRenderer>()->color.a, 0.8f) << "the marker is shown";
        tw.Seconds(0.1);
        EXPECT_FALSE(m->ActiveSelf());
    }
}

// With an interval of 1.5 s the checks fall at about 1.4, 1.6 and 3.1 s: none, then the first,
// then the second. The first meteor, sent at 1.5 s, falls until about 3.5 s, so it is still busy
// when the second is due.
TEST(HazardKit, AShowerDropsItsMeteorsInTurnInsideItsArea) {
    test::PhysicsWorld tw(0.02f);
    GameObject* shower = HazardKit::MeteorShower(tw.world(), {10, 0, 10}, {4, 2}, 2, 1.5f);
    std::vector<GameObject*> meteors;
    for (const Ref<GameObject>& m : shower->GetComponent<MeteorShower>()->meteors) meteors.push_back(m.Get());
    ASSERT_EQ(meteors.size(), 2u);
    tw.Frame();
    tw.Seconds(1.4);
    EXPECT_FALSE(meteors[0]->ActiveSelf() || meteors[1]->ActiveSelf()) << "nothing before the first interval";
    tw.Seconds(0.2);
    EXPECT_TRUE(meteors[0]->ActiveSelf());
    tw.Seconds(1.5);
    EXPECT_TRUE(meteors[1]->ActiveSelf()) << "the first is still falling: the next one goes";
    for (GameObject* m : meteors) {
        const Vec3 p = m->transform().Position();
        // The area is given as half sizes around the centre: {4, 2} at (10, 10) allows x from 6 to
        // 14 and z from 8 to 12.
        EXPECT_LE(std::fabs(p.x - 10), 4.0f);
        EXPECT_LE(std::fabs(p.z - 10), 2.0f);
    }
}

TEST(HazardKit, TheLaunchersBallsFlyOutAlongItsHeading) {
    test::PhysicsWorld tw(0.02f);
    tw.StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    // A heading of 90 turns the launcher to +x, so a ball that ignored the heading would fail the
    // x and z checks below.
    GameObject* l = HazardKit::TennisLauncher(tw.world(), {0, 0, 0}, 90.0f, 3);
    TennisMachine* m = l->GetComponent<TennisMachine>();
    tw.Frame();
    tw.Seconds(1.3);
    Rigidbody* ball = m->ball[0].Get();
    ASSERT_TRUE(ball->gameObject().ActiveSelf());
    const Vec3 p = ball->transform().Position();
    EXPECT_GT(p.x, 2.0f) << "out along +x, clear of the machine";
    EXPECT_NEAR(p.z, 0.0f, 0.2f);
    EXPECT_GT(p.y, 0.3f) << "still in flight, shot slightly upwards";
}

TEST(HazardKit, TheBlendersRedButtonRunsItWhileHeldAndNothingBumpsIntoIt) {
    test::PhysicsWorld tw(0.02f);
    tw.StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    Application::SetResolution(1280, 720, false);
    InputSystem* input = tw->AddSystem(std::make_unique<InputSystem>());
    // Facing the camera: the button is on the front (local +z), left of centre.
    GameObject* b = HazardKit::Blender(tw.world(), {0, 0, 0}, 180.0f, 3);
    GameObject* cam = tw.Make("Main Camera");
    cam->tag = tags::kMainCamera;
    cam->AddComponent<Camera>();
    const Vec3 button = b->transform().Find("Button")->Position();
    cam->transform().SetPosition(button + Vec3(0, 1.5f, -8));
    // Aiming the camera at the button puts it at the middle of the 1280 x 720 screen, so a click
    // at (640, 360) meets it.
    cam->transform().LookAt(button);
    tw.Frame();
    Blender* blender = b->GetComponent<Blender>();
    const Vec2 centre{640, 360};
    ASSERT_NE(Camera::Main(), nullptr);
    input->PushMouseButton(MouseButton::Left, true, centre);
    tw.Frame();
    EXPECT_TRUE(blender->IsRunning) << "the button is hit through the screen's centre";
    tw.Seconds(1.5);
    // The release needs a frame to be handled before the blender can be seen to stop.
    input->PushMouseButton(MouseButton::Left, false, centre);
    tw.Frame();
    EXPECT_FALSE(blender->IsRunning);

    // A ball dropped onto the button (outside the base) falls through it to the ground.
    GameObject* ball = tw.Make("Ball");
    // The blender is turned by 180 degrees, so its front faces world -z; going 0.3 further that
    // way keeps the ball clear of the base.
    ball->transform().SetPosition({button.x, 3.0f, button.z - 0.3f});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>(0.2f);
    tw.Seconds(1.5);
    // The ground's top is at y = 0 and the ball's radius is 0.2, so a ball lying there has its
    // centre near 0.2, well under the limit.
    EXPECT_LT(ball->transform().Position().y, 0.5f)
        << "the button, " << button.y << " high, is not in its way";
}

TEST(HazardKit, ABlastLightFlashesEachTimeItIsSwitchedOn) {
    test::TestWorld tw({}, 0.01f);
    GameObject* o = HazardKit::BlastLight(tw.world(), {0, 2, 0}, {1, 0.8f, 0.5f, 1}, 6.0f);
    Light* l = o->GetComponent<Light>();
    tw.Frame();
    EXPECT_FLOAT_EQ(l->intensity, 0.0f) << "dark until switched on";
    o->SetActive(true);
    // A short wait catches the flash while it is bright; the full second after it is long enough
    // for the light to go dark again.
    tw.Seconds(0.08);
    EXPECT_GT(l->intensity, 6.0f);
    tw.Seconds(1.0);
    EXPECT_FLOAT_EQ(l->intensity, 0.0f);
}

}  // namespace
}  // namespace dw
