// A ragdoll chain: kinematic while animated, falling once dynamic, joints holding their limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"

namespace dw::test {
namespace {

struct Chain {
    GameObject* root;
    std::vector<GameObject*> bones;
};

// Three bones hanging down along -y from the root's position, each 0.5 m long.
Chain MakeChain(PhysicsWorld& w, const Vec3& at, float hingeLimit) {
    Chain c;
    c.root = w.Make("Ragdoll");
    c.root->transform().SetPosition(at);
    GameObject* parent = c.root;
    Rigidbody* parentBody = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject* bone = w.Make("Bone" + std::to_string(i), parent);
        bone->transform().SetLocalPosition(i == 0 ? Vec3(0) : Vec3(0, -0.5f, 0));
        auto* rb = bone->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        bone->AddComponent<CapsuleCollider>(0.08f, 0.5f, CapsuleCollider::Y, Vec3(0, -0.25f, 0));
        if (parentBody) {
            auto* j = bone->AddComponent<HingeJoint>();
            j->connectedBody = parentBody;
            j->axis = {0, 0, 1};
            j->lowerLimit = -hingeLimit;
            j->upperLimit = hingeLimit;
        }
        c.bones.push_back(bone);
        parent = bone;
        parentBody = rb;
    }
    return c;
}

// Angle in degrees between a bone's long axis and its parent's.
float BendDegrees(GameObject* parent, GameObject* child) {
    const Vec3 a = parent->transform().Rotation() * Vec3(0, -1, 0);
    const Vec3 b = child->transform().Rotation() * Vec3(0, -1, 0);
    return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)) * kRadToDeg;
}

TEST(Joints, KinematicChainStaysThenFallsAndHingesHoldTheirLimit) {
    PhysicsWorld w;
    Chain c = MakeChain(w, {0, 3, 0}, 30.0f);
    w.Seconds(1.0);
    EXPECT_NEAR(c.bones[2]->transform().Position().y, 2.0f, 1e-4f) << "kinematic bones stay put";

    // Turn the chain horizontal and let it go: gravity bends each joint until its limit.
    c.root->transform().SetRotation(EulerToQuat({0, 0, 90}));
    w.Frame();
    auto* pinJoint = c.bones[0]->AddComponent<ConeTwistJoint>();  // hold the first bone to the world
    pinJoint->swingLimit1 = pinJoint->swingLimit2 = 0.0f;
    pinJoint->twistLimit = 0.0f;
    for (GameObject* b : c.bones) b->GetComponent<Rigidbody>()->SetIsKinematic(false);

    float worst = 0;
    for (int i = 0; i < 150; ++i) {
        w.Frame();
        worst = std::max({worst, BendDegrees(c.bones[0], c.bones[1]), BendDegrees(c.bones[1], c.bones[2])});
    }
    EXPECT_LT(c.bones[2]->transform().Position().y, 2.9f) << "the free end dropped";
    EXPECT_GT(worst, 20.0f) << "the hinges did bend";
    // Bullet's limits are soft: a transient overshoot, a few degrees when settled.
    EXPECT_LT(worst, 30.0f + 10.0f) << "never far past the 30 degree limit";
    EXPECT_LT(BendDegrees(c.bones[1], c.bones[2]), 30.0f + 4.0f) << "settled at the limit";
    EXPECT_GT(BendDegrees(c.bones[1], c.bones[2]), 30.0f - 4.0f);
    EXPECT_NEAR(Distance(c.bones[0]->transform().Position(), c.bones[1]->transform().Position()), 0.5f, 0.03f)
        << "the joint keeps the bones together";
}

TEST(Joints, DynamicRagdollFallsToTheGround) {
    PhysicsWorld w;
    w.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Chain c = MakeChain(w, {0, 3, 0}, 60.0f);
    w.Frames(5);
    for (GameObject* b : c.bones) b->GetComponent<Rigidbody>()->SetIsKinematic(false);
    c.bones[0]->GetComponent<Rigidbody>()->AddExplosionForce(3.0f, {0.5f, 2.5f, 0}, 3.0f, 0.0f,
                                                             ForceMode::Impulse);
    w.Seconds(4.0);
    for (GameObject* b : c.bones) {
        EXPECT_LT(b->transform().Position().y, 0.4f) << b->name;
        EXPECT_GT(b->transform().Position().y, -0.05f) << b->name << " stays above the ground";
    }
    EXPECT_LT(c.bones[0]->transform().Position().x, 0.0f) << "pushed away from the blast";
}

// Names of the objects bone 0 of a folded chain has begun a contact with.
std::vector<std::string> ContactsOfFirstBone(bool lastBoneJoined, bool otherChainNearby) {
    PhysicsWorld w;
    Chain c = MakeChain(w, {0, 3, 0}, 180.0f);
    // Folded in a zigzag: bone 2 lies along bone 0, as a ragdoll's forearm lies on its hip.
    c.bones[1]->transform().SetLocalRotation(EulerToQuat({0, 0, 175}));
    c.bones[2]->transform().SetLocalRotation(EulerToQuat({0, 0, -175}));
    if (!lastBoneJoined) c.bones[2]->GetComponent<HingeJoint>()->SetEnabled(false);
    if (otherChainNearby) {
        Chain other = MakeChain(w, {0.1f, 3, 0}, 30.0f);
        for (GameObject* b : other.bones) b->name = "Other" + b->name;
    }
    auto* log = c.bones[0]->AddComponent<EventRecorder>();
    w.Frames(3);
    std::vector<std::string> names;
    for (const auto& e : log->log)
        if (e.kind == "begin") names.push_back(e.other);
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(Joints, BonesOfOneSkeletonNeverTouchEachOtherButTouchOtherSkeletons) {
    const std::vector<std::string> joined = ContactsOfFirstBone(true, false);
    EXPECT_FALSE(Has(joined, "Bone1")) << "linked by a joint";
    EXPECT_FALSE(Has(joined, "Bone2")) << "linked through bone 1";
    const std::vector<std::string> loose = ContactsOfFirstBone(false, false);
    EXPECT_TRUE(Has(loose, "Bone2")) << "a free body lying on the bone touches it";
    EXPECT_FALSE(Has(loose, "Bone1"));

    const std::vector<std::string> crowd = ContactsOfFirstBone(true, true);
    EXPECT_TRUE(Has(crowd, "OtherBone0")) << "bones of another skeleton still touch";
    EXPECT_FALSE(Has(crowd, "Bone2"));
}

}  // namespace
}  // namespace dw::test
