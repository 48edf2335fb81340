// The tennis-ball launcher: a ball a second out of the muzzle, the balls reused in turn.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsTestSupport.h"
#include "platform/physics/SphereCollider.h"
#include "world/TennisMachine.h"

namespace dw {
namespace {

// A launcher whose muzzle at (0, 1, 0) points along +x, with three half-kilogram balls waiting
// (inactive) far from it.
struct Launcher {
    Launcher() {
        GameObject* m = tw.Make("Launcher");
        pop = m->AddComponent<AudioSource>();
        // 400 samples at 8000 Hz make a clip of 0.05 s, over long before the next shot.
        pop->clip = std::make_shared<AudioClip>("Pop", 8000, std::vector<int16_t>(400));
        GameObject* muzzle = tw.Make("Muzzle", m);
        muzzle->transform().SetPosition({0, 1, 0});
        // A yaw of 90 degrees turns the forward axis from +z to +x, the direction in which the
        // shots are checked.
        muzzle->transform().SetEulerAngles({0, 90, 0});
        machine = m->AddComponent<TennisMachine>();
        machine->Spawn = &muzzle->transform();
        for (int i = 0; i < 3; ++i) {
            GameObject* b = tw.Make("Ball" + std::to_string(i));
            // The balls wait 2 units apart, so their spheres of radius 0.1 cannot touch one
            // another.
            b->transform().SetPosition({-20.0f - 2.0f * i, 5, 0});
            auto* rb = b->AddComponent<Rigidbody>();
            rb->SetMass(0.5f);
            // Without gravity the vertical speed stays near zero, and the velocity checks see only
            // the effect of the shot.
            rb->SetUseGravity(false);
            b->AddComponent<SphereCollider>(0.1f);
            b->SetActive(false);
            balls.push_back(rb);
            // Both lists are filled in the same order, so index b in the test is the same ball as
            // index b in the machine.
            machine->ball.push_back(rb);
        }
    }
    test::PhysicsWorld tw{0.02f};
    AudioSource* pop = nullptr;
    TennisMachine* machine = nullptr;
    std::vector<Rigidbody*> balls;
};

TEST(TennisMachine, ShootsTheNextBallEverySecondAndWrapsToTheFirstAfterTheLast) {
    Launcher l;
    l.tw.Frame();
    l.tw.Seconds(0.9);
    EXPECT_EQ(l.pop->playRequests, 0u);
    EXPECT_FALSE(l.balls[0]->gameObject().ActiveSelf()) << "nothing before the first second";
    // Shots at 1, 2 and 3 s take balls 0, 1, 2; the fourth, at 4 s, takes ball 0 again.
    const int expected[] = {0, 1, 2, 0};
    for (int shot = 0; shot < 4; ++shot) {
        const int b = expected[shot];
        // The first wait brings the clock to a little over 1 s and the others add a whole second
        // each, so every shot is looked at a few frames after it leaves, when a ball at 10 units a
        // second has gone less than 1 unit.
        l.tw.Seconds(shot == 0 ? 0.15 : 1.0);
        EXPECT_EQ(l.pop->playRequests, static_cast<uint32_t>(shot + 1)) << "a pop per shot";
        Rigidbody* ball = l.balls[static_cast<size_t>(b)];
        ASSERT_TRUE(ball->gameObject().ActiveSelf()) << "shot " << shot;
        const Vec3 p = ball->transform().Position();
        EXPECT_LT(Distance(p, {0, 1, 0}), 1.6f) << "shot " << shot << " leaves the muzzle";
        const Vec3 v = ball->Velocity();
        // An impulse of 5 on 0.5 kg gives 10 units a second. Ball 0 is still flying at that speed
        // when its second turn comes, so reading 10 again and not 20 shows that its old velocity
        // is dropped before the new impulse.
        EXPECT_NEAR(v.x, 5.0f / 0.5f, 0.2f) << "impulse 5 on 0.5 kg, along the muzzle, shot " << shot;
        EXPECT_NEAR(v.y, 0.0f, 0.2f);
        EXPECT_NEAR(v.z, 0.0f, 0.2f);
        const Vec3 w = ball->AngularVelocity();
        EXPECT_GT(std::fabs(w.z), 0.9f * glm::length(w)) << "spins about the world forward axis";
        EXPECT_LE(glm::length(w), TennisMachine::kMaxSpin + 0.01f);
        // The spin may vary from shot to shot, but has to lie between half of kMaxSpin and
        // kMaxSpin.
        EXPECT_GT(glm::length(w), 0.5f * TennisMachine::kMaxSpin);
    }
    // Ball 1 left at 2 s and has flown for about 2 s at 10 units a second, so it is some 20 units
    // out; the fourth shot did not disturb it.
    EXPECT_GT(l.balls[1]->transform().Position().x, 15.0f) << "the earlier balls fly on";
}

}  // namespace
}  // namespace dw
