// The results launcher with physics: a flung ragdoll's hips and a flung coin fly along the launch
// impulse, the coin spins only with a non-zero draw, bad templates are survived, and the shake waits
// for its interval.
#include <gtest/gtest.h>

#include "match/Tags.h"
#include "match/ZombieShooter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace dw::test {
namespace {

// Two bodies joined only through the hierarchy: the launch must push the one named "Hips".
const Template& TwoPartRagdoll() {
    // The template is a function-local static because the shooter is given its address: it is
    // built once and outlives the worlds that clone from it.
    static const Template t("TwoPart", [](World& w) {
        GameObject* root = w.CreateObject("FlungZombie");
        GameObject* hips = w.CreateObject(names::kHips, root);
        hips->AddComponent<Rigidbody>()->SetMass(1.0f);
        hips->AddComponent<SphereCollider>(0.1f);
        GameObject* other = w.CreateObject("Other", root);
        // Three units apart, the two small spheres cannot touch, so a push on the hips does not
        // reach this body through a collision.
        other->transform().SetLocalPosition({0, 0, 3});
        other->AddComponent<Rigidbody>()->SetMass(1.0f);
        other->AddComponent<SphereCollider>(0.1f);
        return root;
    });
    return t;
}
// The root has no child and no body, so the search for the hips finds nothing to push.
const Template& NoHips() {
    static const Template t("NoHips", [](World& w) { return w.CreateObject("Headless"); });
    return t;
}
const Template& Coin() {
    static const Template t("Coin", [](World& w) {
        GameObject* o = w.CreateObject("FlungCoin");
        o->AddComponent<Rigidbody>()->SetMass(1.0f);
        o->AddComponent<BoxCollider>(Vec3(0.2f, 0.2f, 0.03f));
        return o;
    });
    return t;
}

struct ShooterWorld {
    TestWorld tw{WorldConfig{}, 0.02f};
    ZombieShooter* shooter = nullptr;
    GameObject* cam = nullptr;

    // The order matters: physics is installed before a body exists, and the camera is tagged and
    // placed before the frame at the end, since that frame records the position the shake starts
    // from.
    ShooterWorld() {
        PhysicsSystem::Install(tw.world());
        cam = tw.Make("Camera");
        cam->tag = tags::kMainCamera;
        cam->transform().SetPosition({0, 2, -4});
        GameObject* s = tw.Make("Shooter");
        s->transform().SetPosition({1, 1, 1});
        shooter = s->AddComponent<ZombieShooter>();
        shooter->force = {2, 4, 0};
        tw.Frame();  // first frame: the camera's rest point
    }
    // Returns the first object with that name in the active scene, children included, or null. The
    // scene keeps ownership, so the pointer is good only while the object lives.
    GameObject* Named(const std::string& name) {
        for (const auto& o : tw->ActiveScene().Objects())
            if (o->name == name) return o.get();
        return nullptr;
    }
};

TEST(ZombieShooter, FlingsTheRagdollByItsHips) {
    ShooterWorld sw;
    sw.shooter->zombie = {&TwoPartRagdoll()};
    sw.shooter->Shoot();
    GameObject* hips = sw.Named(names::kHips);
    GameObject* other = sw.Named("Other");
    ASSERT_TRUE(hips && other);
    EXPECT_EQ(hips->Parent()->transform().Position(), Vec3(1, 1, 1)) << "cloned at the shooter";
    // With a mass of 1 the impulse equals the launch speed. In 0.2 s, x goes from 1 to about 1 + 2
    // * 0.2 = 1.4, and y to about 1 + 4 * 0.2 less a fall of 0.2, or 1.6 under normal gravity. The
    // bounds below leave room for stepping and damping.
    sw.tw.Seconds(0.2);
    const Vec3 p = hips->transform().Position();
    EXPECT_GT(p.x, 1.3f);
    EXPECT_GT(p.y, 1.4f) << "rises against gravity";
    // This body falls under gravity as well, so x is the axis that shows whether it was pushed.
    EXPECT_NEAR(other->transform().Position().x, 1.0f, 1e-3f) << "only the hips were pushed";
}

TEST(ZombieShooter, CoinFliesAndSpinsByTheDrawnFactor) {
    for (const int r : {0, 1, -100, 99}) {
        SCOPED_TRACE(testing::Message() << "draw " << r);
        // Each draw gets its own world, so Named cannot return a coin left over from the previous
        // draw.
        ShooterWorld sw;
        sw.shooter->coin = &Coin();
        // Must come before ShootCoin, which takes the spin factor from the queue.
        sw.tw.QueueDraws({static_cast<double>(r)});
        sw.shooter->ShootCoin();
        GameObject* coin = sw.Named("FlungCoin");
        ASSERT_NE(coin, nullptr);
        sw.tw.Frame();
        Rigidbody* body = coin->GetComponent<Rigidbody>();
        // The launch gives 4 upwards and one 0.02 s step of gravity takes off about 0.2. A plain
        // force applied for one step would leave far less than 3.
        EXPECT_GT(body->Velocity().y, 3.0f);
        // The length drops the direction, so negative and positive draws share one bound.
        const float spin = glm::length(body->AngularVelocity());
        if (r == 0) {
            EXPECT_LT(spin, 1e-3f);
        } else {
            EXPECT_GT(spin, 1.0f);
        }
    }
}

TEST(ZombieShooter, TemplateWithoutHipsOrNothingToLaunchIsSurvived) {
    ShooterWorld sw;
    sw.shooter->Shoot();  // no templates at all
    sw.shooter->ShootCoin();
    // Unlike the empty list above, this gets as far as cloning; just the push has to be skipped.
    sw.shooter->zombie = {&NoHips()};
    sw.shooter->Shoot();
    sw.tw.Frame();
    EXPECT_NE(sw.Named("Headless"), nullptr) << "the clone is still placed";
}

TEST(ZombieShooter, ShakeMovesTheCameraOnlyAfterItsInterval) {
    ShooterWorld sw;
    const Vec3 rest = sw.shooter->camPos;
    EXPECT_EQ(rest, Vec3(0, 2, -4));
    sw.shooter->shaker = true;
    // One draw per axis, added to the rest point (0, 2, -4): x becomes 0.1, y 1.9 and z -3.95.
    sw.tw.QueueDraws({0.1, -0.1, 0.05});
    sw.tw.Frames(2);  // 0.04 s: not past the 0.05 s interval yet
    EXPECT_EQ(sw.cam->transform().Position(), rest);
    sw.tw.Frame();  // 0.06 s
    const Vec3 moved = sw.cam->transform().Position();
    EXPECT_NEAR(moved.x, 0.1f, 1e-5f);
    EXPECT_NEAR(moved.y, 1.9f, 1e-5f);
    EXPECT_NEAR(moved.z, -3.95f, 1e-5f);
    sw.shooter->shaker = false;
    sw.tw.Frames(5);
    EXPECT_EQ(sw.cam->transform().Position(), moved) << "left where the last offset put it";
}

}  // namespace
}  // namespace dw::test
