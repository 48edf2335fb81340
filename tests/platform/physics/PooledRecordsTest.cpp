// Pooled objects keep their physics records while inactive: back in the world they start where they
// were put, at rest, collide and stay jointed as before; destroying them frees the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/SphereCollider.h"

namespace dw::test {
namespace {

// A 0.25 m ball with a body.
GameObject* Ball(PhysicsWorld& w, const Vec3& at) {
    // The ball's position is its centre, so a resting ball settles with y 0.25 m above the surface
    // under it.
    GameObject* b = w.Make("Ball");
    b->transform().SetPosition(at);
    // The body stays dynamic, so the ball falls unless a floor or a joint holds it.
    b->AddComponent<Rigidbody>();
    b->AddComponent<SphereCollider>(0.25f);
    return b;
}

// The ball is parked while moving and spinning, so any state carried over would show up as drift
// or spin right after it returns.
TEST(PooledRecords, ABodyBackInTheWorldStartsAtItsNewPlaceAtRestAndCollidesThere) {
    PhysicsWorld w;
    // Two small floors far apart: a ball only stops on the one below it.
    w.StaticBox("OldFloor", {0, -0.5f, 0}, {2, 1, 2});
    // The floors span x from -1 to 1 and from 9 to 11, so a ball put at x = 10 can only be caught
    // by this one.
    w.StaticBox("NewFloor", {10, -0.5f, 0}, {2, 1, 2});
    GameObject* ball = Ball(w, {0, 0.25f, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    auto* log = ball->AddComponent<EventRecorder>();
    w.Frames(5);
    // At 6 m/s one 0.02 s frame covers 0.12 m, far more than the 0.001 m tolerance checked after
    // the return.
    body->SetVelocity({6, 0, 0});
    body->SetAngularVelocity({0, 0, 9});
    w.Frame();
    // Sampled while the ball is active, so the checks below look only at the change and need not
    // count the floors.
    const size_t bodies = w.physics().BodyCount(), colliders = w.physics().ColliderCount();

    ball->SetActive(false);
    EXPECT_EQ(w.physics().BodyCount(), bodies - 1);
    EXPECT_EQ(w.physics().ColliderCount(), colliders - 1);
    EXPECT_EQ(w.physics().ParkedCount(), 2u) << "its body and collider wait aside";
    w.Frames(3);
    // The move happens while the ball is inactive, so activation has to pick up the new position,
    // not the one it was parked with.
    ball->transform().SetPosition({10, 1.0f, 0});
    ball->SetActive(true);
    // Drops what was logged up to the return, so the count and the first entry below speak only of
    // the new place.
    log->log.clear();
    w.Frame();
    EXPECT_EQ(w.physics().ParkedCount(), 0u);
    EXPECT_NEAR(ball->transform().Position().x, 10.0f, 1e-3f) << "no sideways speed from before";
    EXPECT_NEAR(glm::length(body->AngularVelocity()), 0.0f, 1e-4f) << "no spin from before";
    // Falling 0.75 m takes about 0.4 s, which leaves a good second for the ball to settle.
    w.Seconds(1.5);
    EXPECT_NEAR(ball->transform().Position().y, 0.25f, 0.02f) << "rests on the floor below its new place";
    EXPECT_NEAR(ball->transform().Position().x, 10.0f, 0.05f);
    EXPECT_EQ(log->Count("begin"), 1);
    ASSERT_FALSE(log->log.empty());
    EXPECT_EQ(log->log.front().other, "NewFloor");
}

TEST(PooledRecords, AStaticColliderMovedOrResizedWhileInactiveBlocksWhereAndAsItIsNow) {
    const struct {
        const char* label;
        Vec3 floorAt;    // where the floor is put while inactive
        Vec3 floorSize;  // its size then
        float ballX;     // where a ball is dropped afterwards
        bool held;       // the ball rests on the floor
    } cases[] = {
        {"moved: the ball above its new place", {6, -0.5f, 0}, {2, 1, 2}, 6.0f, true},
        {"moved: the ball above its old place", {6, -0.5f, 0}, {2, 1, 2}, 0.0f, false},
        {"grown: the ball beyond its old edge", {0, -0.5f, 0}, {8, 1, 2}, 3.0f, true},
        {"shrunk: the ball beyond its new edge", {0, -0.5f, 0}, {1, 1, 2}, 0.8f, false},
    };
    // Every floor starts 2 m wide, spanning x from -1 to 1. Grown to 8 m it reaches x = 4 and
    // catches the ball at 3. Shrunk to 1 m it ends at 0.5, while the ball at 0.8 reaches in to
    // 0.55 and falls past.
    for (const auto& c : cases) {
        PhysicsWorld w;
        GameObject* floor = w.StaticBox("Floor", {0, -0.5f, 0}, {2, 1, 2});
        // Lets the floor take part in the simulation at its old place and size before it is
        // parked, so there is an outdated state to replace.
        w.Frame();
        floor->SetActive(false);
        w.Frame();
        floor->transform().SetPosition(c.floorAt);
        floor->GetComponent<BoxCollider>()->SetSize(c.floorSize);
        floor->SetActive(true);
        GameObject* ball = Ball(w, {c.ballX, 1.0f, 0});
        w.Seconds(1.5);
        const float y = ball->transform().Position().y;
        if (c.held) {
            EXPECT_NEAR(y, 0.25f, 0.02f) << c.label;
        } else {
            // A ball that misses falls freely for 1.5 s, roughly 11 m, so -1 leaves no doubt.
            EXPECT_LT(y, -1.0f) << c.label;
        }
    }
}

// Three bones hanging from `at` along -y, 0.5 m each, hinged with a limit of 30 degrees.
std::vector<GameObject*> Chain(PhysicsWorld& w, GameObject* root) {
    std::vector<GameObject*> bones;
    GameObject* parent = root;
    Rigidbody* parentBody = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject* bone = w.Make("Bone" + std::to_string(i), parent);
        // Positions are local to the previous bone, so the chain hangs at 0, -0.5 and -1 m below
        // the root.
        bone->transform().SetLocalPosition(i == 0 ? Vec3(0) : Vec3(0, -0.5f, 0));
        auto* rb = bone->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        // Centred 0.25 m below the bone's origin, the capsule runs from this bone's pivot down to
        // the next one.
        bone->AddComponent<CapsuleCollider>(0.08f, 0.5f, CapsuleCollider::Y, Vec3(0, -0.25f, 0));
        // The first bone has no partner, so three bones make two hinges; the parked count in the
        // ragdoll test relies on that.
        if (parentBody) {
            auto* j = bone->AddComponent<HingeJoint>();
            j->connectedBody = parentBody;
            j->axis = {0, 0, 1};
            j->lowerLimit = -30;
            j->upperLimit = 30;
        }
        bones.push_back(bone);
        parent = bone;
        parentBody = rb;
    }
    return bones;
}

float BendDegrees(GameObject* parent, GameObject* child) {
    const Vec3 a = parent->transform().Rotation() * Vec3(0, -1, 0);
    const Vec3 b = child->transform().Rotation() * Vec3(0, -1, 0);
    // Rounding can push the dot product slightly past 1, where acos would return NaN; the clamp
    // prevents it. The result has no sign, so a bend to either limit reads as 30.
    return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)) * kRadToDeg;
}

TEST(PooledRecords, AReactivatedRagdollsJointsStillHoldAndItsBonesStillIgnoreEachOther) {
    PhysicsWorld w;
    w.StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* root = w.Make("Ragdoll");
    root->transform().SetPosition({0, 2, 0});
    const std::vector<GameObject*> bones = Chain(w, root);
    auto* log = bones[0]->AddComponent<EventRecorder>();
    w.Frames(3);
    // Shared by both falls so they start alike. Only the first bone is pushed, which makes the
    // hinges drag the others sideways.
    auto fall = [&] {
        for (GameObject* b : bones) b->GetComponent<Rigidbody>()->SetIsKinematic(false);
        bones[0]->GetComponent<Rigidbody>()->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    };
    fall();
    w.Seconds(2.0);

    // Back to the pool, then out again elsewhere, posed as when made.
    root->SetActive(false);
    EXPECT_EQ(w.physics().ParkedCount(), 3u + 3u + 2u) << "bodies, colliders and joints kept";
    root->transform().SetPosition({8, 2, 5});
    // The first fall left the bones bent and scattered. Making them kinematic and resetting their
    // local poses under the moved root rebuilds the straight chain, which then holds still until
    // it is released.
    for (size_t i = 0; i < bones.size(); ++i) {
        bones[i]->GetComponent<Rigidbody>()->SetIsKinematic(true);
        bones[i]->transform().SetLocalPosition(i == 0 ? Vec3(0) : Vec3(0, -0.5f, 0));
        bones[i]->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    }
    root->SetActive(true);
    w.Frames(3);
    log->log.clear();
    fall();
    float worst = 0;
    for (int i = 0; i < 120; ++i) {
        w.Frame();
        // Sampled every frame, so a brief overshoot counts too, not just the settled pose.
        worst = std::max({worst, BendDegrees(bones[0], bones[1]), BendDegrees(bones[1], bones[2])});
    }
    EXPECT_NEAR(bones[0]->transform().Position().x, 8.0f, 2.0f) << "fell where it was put";
    EXPECT_NEAR(bones[0]->transform().Position().z, 5.0f, 1.0f);
    EXPECT_LT(bones[2]->transform().Position().y, 0.4f) << "lies on the ground";
    for (size_t i = 1; i < bones.size(); ++i)
        EXPECT_NEAR(Distance(bones[i - 1]->transform().Position(), bones[i]->transform().Position()), 0.5f,
                    0.03f)
            << "joint " << i << " keeps its bones together";
    EXPECT_LT(worst, 30.0f + 10.0f) << "the hinge limits still hold";
    // rfind with position 0 matches only at the start of the name, so npos means the other object
    // is not a bone. Events with the ground pass, and events of every kind are checked, not just
    // begins.
    for (const auto& e : log->log) EXPECT_EQ(e.other.rfind("Bone", 0), std::string::npos) << e.other;
}

TEST(PooledRecords, DestroyingAnObjectFreesItsRecordsWhetherActiveOrNot) {
    PhysicsWorld w;
    GameObject* active = Ball(w, {0, 5, 0});
    GameObject* parked = Ball(w, {3, 5, 0});
    // A joint whose partner body is destroyed while both are parked comes back tied to the world.
    GameObject* hanging = Ball(w, {6, 5, 0});
    auto* joint = hanging->AddComponent<HingeJoint>();
    joint->connectedBody = parked->GetComponent<Rigidbody>();
    w.Frame();
    parked->SetActive(false);
    hanging->SetActive(false);
    // The parked ball leaves a body and a collider, the hanging one a body, a collider and its
    // joint.
    EXPECT_EQ(w.physics().ParkedCount(), 2u + 3u);
    w->Destroy(parked);
    w->Destroy(active);
    w.Frame();
    EXPECT_EQ(w.physics().ParkedCount(), 3u) << "only the hanging ball's records are left";
    // The hanging ball's body still exists but is parked, and parked bodies are not in this count.
    EXPECT_EQ(w.physics().BodyCount(), 0u);
    hanging->SetActive(true);
    w.Seconds(1.0);
    // Without the joint a second of free fall would drop the ball by nearly 5 m.
    EXPECT_NEAR(hanging->transform().Position().y, 5.0f, 0.05f) << "held by the joint, now to the world";
    EXPECT_EQ(w.physics().ParkedCount(), 0u);
    // This object has been parked and brought back, so its destruction also shows that the round
    // trip left no record behind.
    w->Destroy(hanging);
    w.Frame();
    EXPECT_EQ(w.physics().BodyCount(), 0u);
    EXPECT_EQ(w.physics().ColliderCount(), 0u);
    EXPECT_EQ(w.physics().ParkedCount(), 0u);
}

}  // namespace
}  // namespace dw::test
