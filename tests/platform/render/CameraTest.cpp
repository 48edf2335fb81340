// Camera choice (main camera, depth order) and the screen / world mapping of the core camera math.
#include <gtest/gtest.h>

#include <functional>

#include "platform/app/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        Application::SetScreen(1280, 720, false);
        rs = tw.world().AddSystem(std::make_unique<RenderSystem>(tw.world()));
    }
    Camera* MakeCamera(const std::string& name, float depth, bool mainTag) {
        GameObject* o = tw.Make(name);
        if (mainTag) o->tag = "MainCamera";
        auto* c = o->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    test::TestWorld tw;
    RenderSystem* rs = nullptr;
};

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraAndSwitchingFollowsTheEnabledFlags) {
    Camera* overlay = MakeCamera("Overlay", -5, false);
    Camera* a = MakeCamera("A", 0, true);
    Camera* b = MakeCamera("B", 1, true);
    EXPECT_EQ(Camera::Main(), a);  // lowest depth among the tagged ones; untagged never main
    a->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), b);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), a);
    (void)overlay;
}

TEST_F(CameraTest, EqualDepthsGoByTheSceneOrderNotBySwitchingOrder) {
    Camera* a = MakeCamera("A", 0, true);
    Camera* b = MakeCamera("B", 0, true);
    Camera* deep = MakeCamera("Deep", 0.5f, true);
    EXPECT_EQ(Camera::Main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), b);
    a->SetEnabled(true);  // switched on after B, still before it in the scene
    EXPECT_EQ(Camera::Main(), a);
    b->depth = -0.001f;  // just below: B leads from the next frame
    tw.Frame();
    EXPECT_EQ(Camera::Main(), b);
    b->depth = 0.001f;  // just above
    tw.Frame();
    EXPECT_EQ(Camera::Main(), a);
    tw->Destroy(&a->gameObject());
    tw.Frame();
    EXPECT_EQ(Camera::Main(), b);
    b->gameObject().tag = "Untagged";
    tw.Frame();
    EXPECT_EQ(Camera::Main(), deep);
}

TEST_F(CameraTest, EnabledCamerasRenderInDepthOrder) {
    Camera* c2 = MakeCamera("C2", 2, false);
    Camera* c0 = MakeCamera("C0", -1, true);
    Camera* off = MakeCamera("Off", 0, false);
    Camera* c1 = MakeCamera("C1", 1, false);
    off->SetEnabled(false);
    tw.Frame();
    ASSERT_EQ(rs->Cameras().size(), 3u);
    EXPECT_EQ(rs->Cameras()[0], c0);
    EXPECT_EQ(rs->Cameras()[1], c1);
    EXPECT_EQ(rs->Cameras()[2], c2);
}

struct RayCase {
    bool orthographic;
    Vec2 pixel;
    Vec3 expectedDirection;  // normalised
};

TEST_F(CameraTest, ScreenPointToRayMatchesWorldToScreenPoint) {
    Camera* cam = MakeCamera("Cam", 0, true);
    cam->transform().SetPosition({1, 2, 3});
    cam->transform().SetEulerAngles({0, 90, 0});  // looks along +x; screen right is world -z
    const float tanHalf = std::tan(30.0f * kDegToRad);
    const RayCase cases[] = {
        {false, {640, 360}, {1, 0, 0}},
        {false, {1280, 360}, glm::normalize(Vec3(1, 0, -tanHalf * 16.0f / 9.0f))},
        {false, {640, 0}, glm::normalize(Vec3(1, tanHalf, 0))},
        {true, {0, 720}, {1, 0, 0}},
    };
    for (const RayCase& c : cases) {
        cam->orthographic = c.orthographic;
        const Ray r = cam->ScreenPointToRay(c.pixel);
        EXPECT_NEAR(glm::length(r.direction - c.expectedDirection), 0.0f, 1e-4f)
            << c.pixel.x << "," << c.pixel.y;
        // A point along the ray lands back on the same pixel.
        const Vec3 back = cam->WorldToScreenPoint(r.At(7.0f));
        EXPECT_NEAR(back.x, c.pixel.x, 0.05f);
        EXPECT_NEAR(back.y, c.pixel.y, 0.05f);
        EXPECT_GT(back.z, 0.0f);
    }
    cam->orthographic = true;
    cam->orthographicSize = 2.0f;
    const Ray corner = cam->ScreenPointToRay({0, 720});  // bottom-left
    EXPECT_NEAR(corner.origin.y, 2.0f - 2.0f, 1e-4f);
    EXPECT_NEAR(corner.origin.z, 3.0f + 2.0f * 16.0f / 9.0f, 1e-4f);  // screen left is world +z here
}

// Where a camera shows a world point, worked out from its pose and lens without matrices.
Vec3 ExpectedPixel(const Camera& c, Vec3 world) {
    const float w = static_cast<float>(Application::ScreenWidth());
    const float h = static_cast<float>(Application::ScreenHeight());
    const Vec3 local = glm::conjugate(c.transform().Rotation()) * (world - c.transform().Position());
    Vec2 ndc;
    if (c.orthographic) {
        ndc = {local.x / (c.orthographicSize * w / h), local.y / c.orthographicSize};
    } else {
        const float tanHalf = std::tan(c.fieldOfView * kDegToRad * 0.5f);
        ndc = {local.x / (local.z * tanHalf * w / h), local.y / (local.z * tanHalf)};
    }
    return {(ndc.x + 1.0f) * 0.5f * w, (1.0f - ndc.y) * 0.5f * h, local.z};
}

TEST_F(CameraTest, WorldToScreenPointFollowsEveryChangeOfTheCamera) {
    GameObject* rig = tw.Make("Rig");
    Camera* cam = MakeCamera("Cam", 0, true);
    cam->gameObject().SetParent(rig);
    const Vec3 points[] = {{0, 0, 10}, {3, -1, 8}, {-4, 2.5f, 20}, {0.5f, 0.5f, 1.0f}};
    // Each step changes one thing of the camera (or the screen) and keeps the ones before it.
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"nothing yet", [] {}},
        {"position",
         [&] {
             cam->transform().SetLocalPosition({1, 2, -3});
         }},
        {"rotation",
         [&] {
             cam->transform().SetLocalEulerAngles({12, -25, 4});
         }},
        {"parent moved",
         [&] {
             rig->transform().SetPosition({-2, 0.5f, 1});
         }},
        {"parent turned",
         [&] {
             rig->transform().SetEulerAngles({0, 30, 0});
         }},
        {"field of view", [&] { cam->fieldOfView = 40.0f; }},
        {"screen size", [] { Application::SetScreen(1024, 768, false); }},
        {"orthographic", [&] { cam->orthographic = true; }},
        {"orthographic size", [&] { cam->orthographicSize = 9.0f; }},
        {"perspective again", [&] { cam->orthographic = false; }},
    };
    for (const auto& s : steps) {
        s.apply();
        for (const Vec3& local : points) {
            // Points placed in front of the camera as it now stands.
            const Vec3 p = cam->transform().TransformPoint(local);
            const Vec3 got = cam->WorldToScreenPoint(p), want = ExpectedPixel(*cam, p);
            EXPECT_NEAR(got.x, want.x, 0.02f) << s.change << " " << local.x;
            EXPECT_NEAR(got.y, want.y, 0.02f) << s.change << " " << local.x;
            EXPECT_NEAR(got.z, want.z, 1e-4f) << s.change << " " << local.x;
        }
        // Behind the camera: a negative distance.
        EXPECT_LT(cam->WorldToScreenPoint(cam->transform().TransformPoint({0, 0, -5})).z, 0.0f) << s.change;
    }
    Application::SetScreen(1280, 720, false);
}

}  // namespace
}  // namespace dw
