// Transform conventions: heading 0 faces +z, 90 faces +x; world and local poses through a hierarchy.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace dw {
namespace {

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
        EXPECT_NEAR(o->transform().EulerAngles().y, c.heading, 1e-3f);
    }
    // Right is +x when facing +z; positive pitch looks down.
    o->transform().SetEulerAngles({0, 0, 0});
    ExpectNear(o->transform().Right(), {1, 0, 0});
    o->transform().SetEulerAngles({30, 0, 0});
    EXPECT_LT(o->transform().Forward().y, 0.0f);
}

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
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().Forward(), {1, 0, 0});

    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().LocalPosition(), {0, 2, 0});

    // Re-parenting keeps the world pose by default.
    const Vec3 before = child->transform().Position();
    child->SetParent(nullptr);
    ExpectNear(child->transform().Position(), before);
    EXPECT_EQ(child->transform().Find(""), &child->transform());
}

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
