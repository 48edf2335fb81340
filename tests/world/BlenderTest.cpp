// The blender as a player works it: press its button to run it, let go to stop it, and what a
// running blade does to the bodies in its jug.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "match/Tags.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Blender.h"

namespace dw {
namespace {

// A blender at the origin seen by a camera 10 units in front (-z). Its button sits at the screen
// centre; a car tagged "Car" of the street stands left of it, at screen pixel (320, 360).
struct Kitchen {
    Kitchen() : tw(1.0f / 50.0f) {
        // Press positions are pixels, so the size is fixed: the centre of 1280 by 720 is (640,
        // 360), the default point of Press.
        Application::SetResolution(1280, 720, false);
        input = tw->AddSystem(std::make_unique<InputSystem>());
        GameObject* cam = tw.Make("Main Camera");
        cam->tag = tags::kMainCamera;
        cam->transform().SetPosition({0, 2, -10});
        cam->AddComponent<Camera>();

        root = tw.Make("Blender");
        motor = root->AddComponent<AudioSource>();
        motor->clip = std::make_shared<AudioClip>("Motor", 8000, std::vector<int16_t>(800));
        motor->loop = true;
        // Starts silent, so the later volume check shows that the blender itself raised it.
        motor->volume = 0.0f;
        GameObject* jugObj = tw.Make("Jug", root);
        // The jug's rest pose is turned, not zero, so setting it straight must bring back these
        // 270 degrees and not just clear the rotation.
        jugObj->transform().SetLocalEulerAngles({0, 270, 0});
        GameObject* bladeObj = tw.Make("Blade", root);
        bladeObj->transform().SetLocalPosition({0, 2, 0});
        // The button: a box on the base, in line with the camera's centre ray.
        GameObject* buttonObj = tw.StaticBox("Button", {0, 2, -3}, {0.6f, 0.6f, 0.6f});
        buttonObj->transform().SetParent(&root->transform());
        // The same tag as the street car below, so the tag alone cannot tell the blender which
        // object was pressed.
        buttonObj->tag = tags::kCar;
        lamp = tw.Make("Bulb", root)->AddComponent<SpriteRenderer>();
        lamp->color = {1, 0, 0, 1};
        spray = tw.Make("Spray", root)->AddComponent<ParticleSystem>();
        spray->looping = true;
        spray->SetEmission(false);
        blender = root->AddComponent<Blender>();
        // The parts are wired before the first frame at the end of this constructor, so the
        // blender never runs a frame without them.
        blender->blade = &bladeObj->transform();
        blender->jug = &jugObj->transform();
        blender->button = &buttonObj->transform();
        blender->bulb = lamp;
        jug = &jugObj->transform();
        blade = &bladeObj->transform();
        button = &buttonObj->transform();

        // A car of the street, also tagged "Car", that is no part of the blender.
        tw.StaticBox("StreetCar", {-5, 2, 0}, {2, 2, 2})->tag = tags::kCar;
        tw.Frame();
    }
    // The event is only queued here; the frame lets the blender see it. The mouse button stays
    // down until Release, so a test can hold it for as long as it steps the world.
    void Press(Vec2 at = {640, 360}) {
        input->PushMouseButton(MouseButton::Left, true, at);
        tw.Frame();
    }
    // The default point is well away from the button, so letting go must count wherever the
    // pointer is.
    void Release(Vec2 at = {100, 100}) {
        input->PushMouseButton(MouseButton::Left, false, at);
        tw.Frame();
    }
    float BladeTurn() const { return blade->LocalEulerAngles().y; }
    test::PhysicsWorld tw;
    InputSystem* input = nullptr;
    GameObject* root = nullptr;
    AudioSource* motor = nullptr;
    SpriteRenderer* lamp = nullptr;
    ParticleSystem* spray = nullptr;
    Blender* blender = nullptr;
    Transform* jug = nullptr;
    Transform* blade = nullptr;
    Transform* button = nullptr;
};

// Exact comparison: the bulb has to switch fully, and a colour halfway between would be neither
// green nor red.
bool Green(const Color& c) {
    return c == Color{0, 1, 0, 1};
}
bool Red(const Color& c) {
    return c == Color{1, 0, 0, 1};
}

TEST(Blender, PressingItsButtonRunsItAndLettingGoAnywhereStopsIt) {
    Kitchen k;
    const float zAtRest = k.button->LocalPosition().z;
    k.Press();
    ASSERT_TRUE(k.blender->IsRunning);
    EXPECT_TRUE(Green(k.lamp->color));
    EXPECT_TRUE(k.spray->emissionEnabled);
    const float before = k.BladeTurn();
    k.tw.Frame();
    float turned = k.BladeTurn() - before;
    // The angle wraps at 360: a step from 350 to 10 reads as -340, and adding 360 gives the true
    // 20.
    if (turned < 0) turned += 360.0f;
    EXPECT_NEAR(turned, 20.0f, 0.05f) << "20 degrees a frame";
    // Time for the gradual changes, the motor's volume and the button's travel, which one frame
    // would not complete.
    k.tw.Seconds(1.0);
    EXPECT_GT(k.motor->volume, 0.9f) << "the motor swells";
    EXPECT_NEAR(k.button->LocalPosition().z, Blender::kPressedZ, 0.01f) << "pushed in from " << zAtRest;
    EXPECT_GT(std::fabs(k.jug->LocalEulerAngles().x) + std::fabs(k.jug->LocalEulerAngles().z), 0.0f)
        << "the jug shakes";

    k.Release();
    EXPECT_FALSE(k.blender->IsRunning);
    EXPECT_TRUE(Red(k.lamp->color));
    EXPECT_FALSE(k.spray->emissionEnabled);
    const Vec3 e = k.jug->LocalEulerAngles();
    // Compares the direction the jug faces rather than its angles, because one rotation can be
    // written as several sets of Euler angles.
    EXPECT_NEAR(Distance(k.jug->LocalRotation() * kForward, EulerToQuat({0, 270, 0}) * kForward), 0.0f, 1e-4f)
        << "the jug is set straight, " << e.x << " " << e.z;
    const float stopped = k.BladeTurn();
    // Had the blade kept turning, 25 frames of 20 degrees would make 500, which reads as 140
    // further on, so the wrap at 360 cannot hide it.
    k.tw.Seconds(0.5);
    EXPECT_FLOAT_EQ(k.BladeTurn(), stopped) << "the blade stands";
    EXPECT_LT(k.motor->volume, 0.1f) << "the motor dies away";
    EXPECT_NEAR(k.button->LocalPosition().z, Blender::kReleasedZ, 0.05f) << "the button comes back out";
}

TEST(Blender, OnlyItsOwnButtonStartsIt) {
    struct Case {
        const char* what;
        Vec2 at;
    };
    const Case cases[] = {
        {"a car of the street, also tagged Car", {320, 360}},
        {"empty sky", {640, 20}},
    };
    for (const Case& c : cases) {
        // A new kitchen for each case, as the mouse button is never released and would still be
        // held in the next one.
        Kitchen k;
        k.Press(c.at);
        k.tw.Seconds(0.3);
        EXPECT_FALSE(k.blender->IsRunning) << c.what;
        EXPECT_TRUE(Red(k.lamp->color)) << c.what;
    }
}

// The untagged body is about 1.8 units from the blade, well within reach, so only its tag spares
// it. The last coin has the right tag but lies 10.5 units away, so only distance spares it. Each
// rule is thus tested alone.
TEST(Blender, ARunningBladeThrowsPickupsAndZombieBodiesNearItOnceASecond) {
    struct Body {
        const char* tag;
        Vec3 at;
        bool thrown;
    };
    // The blade is at (0, 2, 0); bodies float (no gravity) at rest until something pushes them.
    const Body bodies[] = {
        {tags::kCoin, {1, 2, 0}, true},
        {tags::kZomRoot, {-1, 2.5f, 0.5f}, true},
        {"Untagged", {0, 1, -1.5f}, false},
        {tags::kCoin, {0, 2, 10.5f}, false},  // beyond the 10-unit reach
    };
    Kitchen k;
    k.blender->force = 200.0f;
    std::vector<Rigidbody*> rbs;
    for (const Body& b : bodies) {
        GameObject* o = k.tw.Make(b.tag);
        o->tag = b.tag;
        o->transform().SetPosition(b.at);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        o->AddComponent<SphereCollider>(0.2f);
        // Kept in the order of the table, so that index i means the same body in both lists below.
        rbs.push_back(rb);
    }
    // Lets the new bodies enter the world before the blade starts.
    k.tw.Frame();
    k.Press();
    ASSERT_TRUE(k.blender->IsRunning);
    // With the frame inside Press, the blade has now run for about 0.92 s, just short of its first
    // throw.
    k.tw.Seconds(0.9);
    for (size_t i = 0; i < rbs.size(); ++i)
        EXPECT_LT(glm::length(rbs[i]->Velocity()), 1e-4f) << "body " << i << ": nothing before a second";
    // About 1.17 s in all: past the first throw and well before a second one at 2 s.
    k.tw.Seconds(0.25);
    for (size_t i = 0; i < rbs.size(); ++i)
        EXPECT_EQ(glm::length(rbs[i]->Velocity()) > 0.05f, bodies[i].thrown)
            << "body " << i << " " << bodies[i].tag;
}

}  // namespace
}  // namespace dw
