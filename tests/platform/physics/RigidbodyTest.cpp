// Rigid bodies under the real Bullet world: falling, resting, forces, explosions, kinematic switches.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace dw::test {
namespace {

// Each test builds a fresh PhysicsWorld, so contacts and sleep state never carry over from one
// test to the next. Bodies are placed first, then a change is applied, simulated time is advanced
// with Seconds, Frames or Frame, and only then is the result read back through the transform or
// the Rigidbody. Where a test loops over cases with different settings, the world is built inside
// the loop for the same reason. The expected numbers assume 0.02 s per frame, and the tolerances
// leave room for contact and solver error.
TEST(Rigidbody, FallsAndRestsOnStaticBox) {
    PhysicsWorld w;
    // Centred at -0.5 and 1 high, the ground has its top face at y = 0, so a unit box rests with
    // its centre at 0.5.
    w.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* box = w.BodyBox("Crate", {0, 3, 0}, {1, 1, 1}, false);
    auto* rb = box->GetComponent<Rigidbody>();

    w.Seconds(0.3);
    // At 9.81 m/s² a fall of 0.3 s covers about 0.44 m and reaches about 2.9 m/s, so both limits
    // are loose. The 2.5 m drop takes about 0.7 s, so the crate is still in the air here.
    EXPECT_LT(box->transform().Position().y, 3.0f - 0.2f) << "gravity pulls it down";
    EXPECT_LT(rb->Velocity().y, -1.0f);

    w.Seconds(3.0);
    EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.03f) << "rests on the ground's top face";
    EXPECT_NEAR(glm::length(rb->Velocity()), 0.0f, 0.05f);
}

TEST(Rigidbody, CompoundOfChildCollidersMovesAsOneBody) {
    PhysicsWorld w;
    w.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* root = w.Make("Dumbbell");
    root->transform().SetPosition({0, 2, 0});
    // The body is added before its shapes exist, so colliders added later on the children must
    // still join it.
    root->AddComponent<Rigidbody>();
    GameObject* left = w.Make("Left", root);
    left->transform().SetLocalPosition({-1, 0, 0});
    left->AddComponent<SphereCollider>(0.3f);
    GameObject* right = w.Make("Right", root);
    right->transform().SetLocalPosition({1, 0, 0});
    right->AddComponent<SphereCollider>(0.3f);

    w.Seconds(3.0);
    EXPECT_NEAR(root->transform().Position().y, 0.3f, 0.05f) << "both spheres rest on the ground";
    EXPECT_NEAR(left->transform().Position().y, 0.3f, 0.05f);
    // The children keep their local offsets of -1 and 1; as two separate bodies they could drift
    // apart.
    EXPECT_NEAR(Distance(left->transform().Position(), right->transform().Position()), 2.0f, 1e-3f);
    EXPECT_EQ(left->GetComponent<Collider>()->AttachedRigidbody(), root->GetComponent<Rigidbody>());
}

TEST(Rigidbody, ImpulseAndVelocityChangeScaleWithMassAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        // Speed along x after a single frame, starting from rest.
        float expectedSpeed;
    } cases[] = {
        {ForceMode::Impulse, 2.0f, 5.0f},                // 10 N s / 2 kg
        {ForceMode::VelocityChange, 2.0f, 10.0f},        // mass ignored
        {ForceMode::Force, 2.0f, 10.0f * 0.02f / 2.0f},  // one step of 10 N
        {ForceMode::Acceleration, 2.0f, 10.0f * 0.02f},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        GameObject* o = w.BodyBox("B", {0, 0, 0}, {1, 1, 1}, false, c.mass);
        auto* rb = o->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->AddForce({10, 0, 0}, c.mode);
        w.Frame();
        // Force gives 0.1 m/s and Acceleration 0.2 m/s, so a tolerance of 1e-3 still tells the
        // modes apart.
        EXPECT_NEAR(rb->Velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, ExplosionPushesBodiesInsideRadiusAwayAndNotThoseOutside) {
    PhysicsWorld w;
    const Vec3 centre(0, 0, 0);
    struct Probe {
        Vec3 pos;
        // The first three centres lie 2, 3 and about 1.41 from the blast; the last two lie 6 and
        // 5.5 away, so even their nearest faces, 0.25 closer, stay beyond the radius of 5.
        bool inside;
    } probes[] = {
        {{2, 0, 0}, true}, {{0, 0, -3}, true}, {{-1, 1, 0}, true}, {{6, 0, 0}, false}, {{0, 0, 5.5f}, false}};
    std::vector<Rigidbody*> bodies;
    for (const Probe& p : probes) {
        GameObject* o = w.BodyBox("P", p.pos, {0.5f, 0.5f, 0.5f}, false);
        auto* rb = o->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        // Kept in the order of probes, since the checks below pair the two by index.
        bodies.push_back(rb);
    }
    for (Rigidbody* rb : bodies) rb->AddExplosionForce(20.0f, centre, 5.0f, 0.0f, ForceMode::Impulse);
    w.Frame();
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Vec3 v = bodies[i]->Velocity();
        if (probes[i].inside) {
            EXPECT_GT(glm::dot(v, glm::normalize(probes[i].pos - centre)), 0.5f)
                << "pushed away, probe " << i;
        } else {
            EXPECT_LT(glm::length(v), 1e-4f) << "outside the radius, probe " << i;
        }
    }
    // Linear fall-off: the nearer probe moves faster.
    EXPECT_GT(glm::length(bodies[2]->Velocity()), glm::length(bodies[0]->Velocity()));
    // Distances of 1.41, 2 and 3 must give falling speeds, hence the order 2, 0, 1. Measured to
    // the centres, 1 - d / 5 is about 0.72, 0.6 and 0.4.
    EXPECT_GT(glm::length(bodies[0]->Velocity()), glm::length(bodies[1]->Velocity()));
}

TEST(Rigidbody, UpwardsModifierLiftsAGroundLevelBody) {
    PhysicsWorld w;
    GameObject* o = w.BodyBox("P", {2, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // The blast centre is level with the body, so a plain push would run along x only; the upward
    // speed has to come from the modifier of 2.
    rb->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 2.0f, ForceMode::Impulse);
    w.Frame();
    EXPECT_GT(rb->Velocity().y, 0.5f);
    EXPECT_GT(rb->Velocity().x, 0.5f);
}

TEST(Rigidbody, KinematicFollowsTransformAndSwitchingToDynamicWakesIt) {
    PhysicsWorld w;
    w.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* o = w.BodyBox("K", {0, 2, 0}, {1, 1, 1}, true);
    auto* rb = o->GetComponent<Rigidbody>();
    w.Seconds(1.0);
    EXPECT_NEAR(o->transform().Position().y, 2.0f, 1e-5f) << "kinematic: no gravity";
    // Only the transform is written; the body takes the new pose during the next frame.
    o->transform().SetPosition({1, 3, 0});
    w.Frame();
    EXPECT_NEAR(rb->Position().x, 1.0f, 1e-4f) << "the body follows its transform";
    rb->SetIsKinematic(false);
    // Checked before any step, because a body left asleep by the switch would hang at y = 3.
    EXPECT_FALSE(rb->IsSleeping());
    w.Seconds(2.0);
    EXPECT_NEAR(o->transform().Position().y, 0.5f, 0.05f) << "falls once dynamic";

    // Asleep on the ground, a velocity change must still move it.
    w.Seconds(3.0);
    rb->SetVelocity({0, 5, 0});
    w.Seconds(0.1);
    // 5 m/s for 0.1 s, less about 0.05 m for gravity, lifts the centre from 0.5 to about 0.95.
    EXPECT_GT(o->transform().Position().y, 0.7f);
}

// A resting body soon sleeps (so fallen corpses stop costing solver time), and every kind of
// change wakes it again: a push, a kinematic round trip, a teleport, a body landing on it.
TEST(Rigidbody, SettledBodySleepsSoonAndWakesOnAnyChange) {
    struct Case {
        const char* name;
        // Takes the world as well, so a case can step it or add bodies. The lambdas capture
        // nothing, which lets them convert to a plain function pointer.
        void (*act)(PhysicsWorld&, Rigidbody&);
        bool moves;  // a box landing on it only presses it into the ground
    };
    const Case cases[] = {
        {"pushed",
         [](PhysicsWorld&, Rigidbody& rb) {
             rb.AddForce({0, 0, 3}, ForceMode::VelocityChange);
         },
         true},
        {"kinematic round trip",
         [](PhysicsWorld& w, Rigidbody& rb) {
             rb.SetIsKinematic(true);
             rb.transform().SetPosition({0, 1.5f, 0});
             // This frame lets the body take the raised pose while it is still kinematic, before
             // it is released.
             w.Frame();
             rb.SetIsKinematic(false);
         },
         true},
        {"teleported",
         [](PhysicsWorld&, Rigidbody& rb) {
             rb.transform().SetPosition({0, 1.5f, 0});
         },
         true},
        {"landed on",
         [](PhysicsWorld& w, Rigidbody&) {
             // The crate's top is at 1 and this box's underside at 1.15. Falling 0.15 m takes
             // about 0.175 s, so it lands just within the 10 frames (0.2 s) that follow.
             w.BodyBox("Dropped", {0.2f, 1.65f, 0}, {1, 1, 1}, false, 5.0f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        w.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
        GameObject* box = w.BodyBox("Crate", {0, 0.6f, 0}, {1, 1, 1}, false);
        auto* rb = box->GetComponent<Rigidbody>();
        w.Seconds(1.5);
        // Waking can only be shown on a body that sleeps, so a failure here ends the whole test,
        // later cases included.
        ASSERT_TRUE(rb->IsSleeping()) << "at rest for over a second";
        const Vec3 before = box->transform().Position();
        c.act(w, *rb);
        w.Frames(10);
        EXPECT_FALSE(rb->IsSleeping());
        if (c.moves) {
            EXPECT_GT(Distance(box->transform().Position(), before), 0.01f) << "it moves again";
        }
    }
}

TEST(Rigidbody, MovePositionCarriesVelocityAndPushesDynamicBodies) {
    PhysicsWorld w;
    GameObject* pusher = w.BodyBox("Pusher", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* ball = w.Make("Ball");
    // With half a unit of pusher and a radius of 0.5, the gap is 0.2, closed after about four
    // moves.
    ball->transform().SetPosition({1.2f, 0, 0});
    auto* brb = ball->AddComponent<Rigidbody>();
    brb->SetUseGravity(false);
    ball->AddComponent<SphereCollider>(0.5f);
    auto* prb = pusher->GetComponent<Rigidbody>();
    for (int i = 0; i < 20; ++i) {
        // Each target starts from the transform, so a move that fell short would carry into the
        // next; 20 moves of 0.05 add up to 1.
        prb->MovePosition(pusher->transform().Position() + Vec3(0.05f, 0, 0));
        w.Frame();
    }
    EXPECT_NEAR(pusher->transform().Position().x, 1.0f, 1e-3f) << "the transform reaches each move target";
    EXPECT_NEAR(prb->Velocity().x, 0.05f / 0.02f, 0.05f);
    // The pusher's front face ends at 1.5, which puts the ball's centre at 2 or beyond; 0.1 is
    // left for contact error.
    EXPECT_GT(ball->transform().Position().x, 1.9f) << "pushed ahead of the pusher";
}

}  // namespace
}  // namespace dw::test
