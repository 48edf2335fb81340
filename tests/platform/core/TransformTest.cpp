// Transform conventions: heading 0 faces +z, 90 faces +x; world and local poses through a hierarchy.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace dw {
namespace {

// These tests pose small hierarchies and compare the resulting directions and positions with
// values worked out by hand. Vectors are compared component by component within a tolerance, since
// rotations leave rounding errors. Poses are set on one object and read on another below it, so
// both the way down from parent to child and the way back from world to local are covered.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, HeadingConvention) {
    test::TestWorld tw;
    GameObject* o = tw.Make("o");
    const struct {
        float heading;
        Vec3 forward;
    } cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {270, {-1, 0, 0}}};
    for (const auto& c : cases) {
        o->transform().SetEulerAngles({0, c.heading, 0});
        ExpectNear(o->transform().Forward(), c.forward);
        // The angle must come back in the form it was given: 270, not the equal turn of -90.
        EXPECT_NEAR(o->transform().EulerAngles().y, c.heading, 1e-3f);
    }
    // Right is +x when facing +z; positive pitch looks down.
    o->transform().SetEulerAngles({0, 0, 0});
    ExpectNear(o->transform().Right(), {1, 0, 0});
    o->transform().SetEulerAngles({30, 0, 0});
    EXPECT_LT(o->transform().Forward().y, 0.0f);
}

// Rotations are compared, not angles, because one rotation has several Euler forms: {80, 10, 200}
// and {100, 190, 20} are the same turn.
TEST(Transform, EulerRoundTrip) {
    const Vec3 angles[] = {{10, 20, 30}, {350, 45, 5}, {0, 300, 0}, {80, 10, 200}};
    for (const Vec3& e : angles) {
        const Quat q = EulerToQuat(e);
        const Quat back = EulerToQuat(QuatToEuler(q));
        EXPECT_LT(AngleBetween(q, back), 0.01f);
    }
}

TEST(Transform, WorldPoseThroughHierarchy) {
    test::TestWorld tw;
    GameObject* parent = tw.Make("parent");
    GameObject* child = tw.Make("child", parent);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale, then turn, then move: local (0, 0, 1) doubles to (0, 0, 2), the heading of 90 makes
    // it (2, 0, 0), and the parent's position gives (12, 0, 0).
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().Forward(), {1, 0, 0});

    child->transform().SetPosition({10, 4, 0});
    // The same steps undone: minus the parent's position leaves (0, 4, 0), the turn about y does
    // not affect it, and halving gives (0, 2, 0).
    ExpectNear(child->transform().LocalPosition(), {0, 2, 0});

    // Re-parenting keeps the world pose by default.
    const Vec3 before = child->transform().Position();
    child->SetParent(nullptr);
    ExpectNear(child->transform().Position(), before);
    EXPECT_EQ(child->transform().Find(""), &child->transform());
}

// The world pose of a grandchild read once, then read again after one change anywhere above it (or to
// it): it always tells the new pose, never the one read before.
TEST(Transform, WorldPoseFollowsEveryChangeAboveAfterItWasRead) {
    struct Change {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; all they may touch
        // comes in as arguments.
        void (*apply)(GameObject* top, GameObject* middle, GameObject* leaf, GameObject* spare);
        Vec3 position;  // the leaf's world position afterwards
    };
    // Each case starts with the leaf at (0, 1, 1): 1 up from middle and 1 forward from its own
    // offset.
    const Change changes[] = {
        {"top moved",
         [](GameObject* t, GameObject*, GameObject*, GameObject*) {
             t->transform().SetPosition({5, 0, 0});
         },
         {5, 1, 1}},
        {"top turned",
         [](GameObject* t, GameObject*, GameObject*, GameObject*) {
             // The turn carries the leaf's z offset over to x, so (0, 1, 1) becomes (1, 1, 0).
             t->transform().SetEulerAngles({0, 90, 0});
         },
         {1, 1, 0}},
        {"top scaled",
         [](GameObject* t, GameObject*, GameObject*, GameObject*) { t->transform().SetLocalScale(Vec3(2)); },
         {0, 2, 2}},
        {"middle moved",
         [](GameObject*, GameObject* m, GameObject*, GameObject*) {
             m->transform().SetLocalPosition({0, 3, 0});
         },
         {0, 3, 1}},
        {"leaf moved",
         [](GameObject*, GameObject*, GameObject* l, GameObject*) {
             l->transform().SetLocalPosition({0, 0, 4});
         },
         {0, 1, 4}},
        {"leaf moved to another parent, local kept",
         [](GameObject*, GameObject*, GameObject* l, GameObject* s) { l->SetParent(s, false); },
         {7, 0, 1}},
        {"middle moved to another parent, local kept",
         [](GameObject*, GameObject* m, GameObject*, GameObject* s) { m->SetParent(s, false); },
         {7, 1, 1}},
        {"middle unparented, local kept",
         [](GameObject* t, GameObject* m, GameObject*, GameObject*) {
             // Unparenting alone would leave the leaf at (0, 1, 1), where it was read before.
             // Moving top away first makes a stale pose or a kept link show.
             t->transform().SetPosition({9, 9, 9});
             m->SetParent(nullptr, false);
         },
         {0, 1, 1}},
    };
    for (const Change& c : changes) {
        // A fresh world per case, so that changes do not add up.
        test::TestWorld tw;
        GameObject* top = tw.Make("top");
        GameObject* middle = tw.Make("middle", top);
        GameObject* leaf = tw.Make("leaf", middle);
        GameObject* spare = tw.Make("spare");
        spare->transform().SetPosition({7, 0, 0});
        middle->transform().SetLocalPosition({0, 1, 0});
        leaf->transform().SetLocalPosition({0, 0, 1});
        ExpectNear(leaf->transform().Position(), {0, 1, 1});  // read: the pose is now known
        (void)leaf->transform().LocalToWorld();
        c.apply(top, middle, leaf, spare);
        SCOPED_TRACE(c.what);
        ExpectNear(leaf->transform().Position(), c.position);
        // The fourth column of the matrix holds the translation, so three separate ways of reading
        // the position must agree.
        ExpectNear(Vec3(leaf->transform().LocalToWorld()[3]), c.position);
        ExpectNear(leaf->transform().TransformPoint({0, 0, 0}), c.position);
    }
}

// A path starts below the object it is asked of, so root's own name is not in it. One missing part
// gives null rather than the last match, while FindDeep needs only the name, here two levels down.
TEST(Transform, FindByPath) {
    test::TestWorld tw;
    GameObject* root = tw.Make("root");
    GameObject* hips = tw.Make("Hips", root);
    GameObject* spine = tw.Make("Spine", hips);
    EXPECT_EQ(root->transform().Find("Hips/Spine"), &spine->transform());
    EXPECT_EQ(root->transform().Find("Hips/Nope"), nullptr);
    EXPECT_EQ(root->transform().FindDeep("Spine"), &spine->transform());
}

}  // namespace
}  // namespace dw
