// The GL renderer in a real window, where what it keeps from frame to frame must never show a stale
// picture: a small mesh merged into world space on the CPU (kept while it stands still) and the shadow
// map of the casters standing still (kept while they stand) follow what moves or changes colour. And a
// mesh that shows through what hides it veils only what hides it.
// Without a display the tests run themselves again under xvfb-run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "content/mesh/MeshBuilder.h"
#include "platform/app/Options.h"
#include "platform/app/PlatformBackend.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "support/PngImage.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Pixels of one kind in a screenshot: how many, and their mean column.
struct Blob {
    int pixels = 0;
    double x = 0;
};

MeshRenderer* Cube(World& w, const Vec3& at, const Vec3& size, const Color& c, bool unlit);

class GlRenderSystemTest : public ::testing::Test {
protected:
    // False when the test already ran in a child under xvfb-run (its result recorded here).
    bool InWindow() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            skipped_ = true;
            return false;
        }
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The system's desktop-bus library (opened by SDL's video layer) keeps a few blocks until exit:
        // leak checks stay off in the windowed child.
        const std::string cmd =
            "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s \"-screen 0 640x360x24\" /proc/" +
            std::to_string(getpid()) + "/exe --gtest_filter=GlRenderSystemTest." + name + " >/dev/null 2>&1";
        const int rc = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0)
            << "the test failed in a window: run it under xvfb-run to see why";
        return false;
    }

    // Opens a 320 x 180 window and a world with `build` as its scene.
    void Open(const std::function<void(World&)>& build) {
        std::string why;
        backend_ = CreateWindowBackend(why);
        ASSERT_TRUE(backend_) << why;
        Options opt;
        opt.width = 320;
        opt.height = 180;
        opt.vsync = false;
        ASSERT_TRUE(backend_->Open(opt, why)) << why;
        world_ = std::make_unique<World>();
        backend_->InstallSystems(*world_);
        world_->RegisterScene(0, "Test", build);
        world_->LoadScene(0);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            backend_->PumpEvents();
            world_->Step(1.0f / 60.0f);
        }
    }

    // One frame with a screenshot; the pixels `match` picks.
    Blob Shoot(const std::function<bool(const unsigned char*)>& match) {
        const std::string path = dir_.path() + "/shot" + std::to_string(shots_++) + ".png";
        EXPECT_TRUE(world_->GetSystem<RenderSystem>()->RequestScreenshot(path, 1));
        Step(1);
        const test::RgbImage img = test::LoadPng(path);
        Blob b;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (match(img.rgb.data() + (static_cast<size_t>(y) * img.width + x) * 3)) {
                    ++b.pixels;
                    b.x += x;
                }
        if (b.pixels) b.x /= b.pixels;
        return b;
    }

    static bool Mostly(const unsigned char* p, int c) {
        return p[c] > 150 && p[c] > p[(c + 1) % 3] + 80 && p[c] > p[(c + 2) % 3] + 80;
    }

    // A box on a lit floor under a low sun: its shadow is the floor's only dark patch.
    MeshRenderer* OpenShadowScene() {
        RenderSettings::ambientLight = Color{0.05f, 0.05f, 0.05f, 1};
        RenderSettings::fog = false;
        MeshRenderer* box = nullptr;
        Open([&](World& w) {
            Camera* cam = w.CreateObject("Camera")->AddComponent<Camera>();
            cam->clearColor = Color{0, 0, 1, 1};
            cam->transform().SetPosition({0, 14, -14});
            cam->transform().SetEulerAngles({45, 0, 0});
            GameObject* sunObj = w.CreateObject("Sun");
            sunObj->transform().SetEulerAngles({50, 160, 0});
            Light* sun = sunObj->AddComponent<Light>();
            sun->type = LightType::Directional;
            sun->shadows = LightShadows::Hard;
            Cube(w, {0, -0.1f, 0}, {40, 0.2f, 40}, Color{0.8f, 0.8f, 0.8f, 1}, false);
            box = Cube(w, {-4, 1, 0}, {2, 2, 2}, Color{1, 0, 0, 1}, true);
        });
        return box;
    }
    static bool Dark(const unsigned char* p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; }

    void TearDown() override {
        world_.reset();
        backend_.reset();
        RenderSettings::ambientLight = ambient_;
        RenderSettings::fog = fog_;
    }

    bool skipped_ = false;
    test::TempDir dir_;
    int shots_ = 0;
    std::unique_ptr<PlatformBackend> backend_;
    std::unique_ptr<World> world_;
    const Color ambient_ = RenderSettings::ambientLight;
    const bool fog_ = RenderSettings::fog;
};

MeshRenderer* Cube(World& w, const Vec3& at, const Vec3& size, const Color& c, bool unlit) {
    GameObject* o = w.CreateObject("Cube");
    o->transform().SetPosition(at);
    Material m;
    m.unlit = unlit;
    m.color = c;
    MeshBuilder b;
    return o->AddComponent<MeshRenderer>(b.Box({0, 0, 0}, size).Build("Cube"), m);
}

TEST_F(GlRenderSystemTest, AMovedOrRecolouredSmallMeshShowsWhereAndHowItIsNow) {
    if (!InWindow()) {
        if (skipped_) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    MeshRenderer* cube = nullptr;
    Open([&](World& w) {
        Camera* cam = w.CreateObject("Camera")->AddComponent<Camera>();
        cam->clearColor = Color{0, 0, 0, 1};
        cam->transform().SetPosition({0, 0, -10});
        cube = Cube(w, {-2, 0, 0}, {2, 2, 2}, Color{1, 0, 0, 1}, true);
    });
    Step(3);
    const auto red = [](const unsigned char* p) { return Mostly(p, 0); };
    const Blob before = Shoot(red);
    ASSERT_GT(before.pixels, 200) << "the red cube is not drawn";

    cube->transform().SetPosition({2, 0, 0});
    const Blob moved = Shoot(red);
    EXPECT_NEAR(moved.pixels, before.pixels, before.pixels / 5);
    EXPECT_GT(moved.x - before.x, 40.0) << "the moved cube is still drawn where it was";

    cube->material.color = Color{0, 1, 0, 1};
    EXPECT_EQ(Shoot(red).pixels, 0) << "the old colour is still drawn";
    const Blob green = Shoot([](const unsigned char* p) { return Mostly(p, 1); });
    EXPECT_NEAR(green.x, moved.x, 3.0);
}

// A box on a lit floor under a low sun: its shadow is the floor's only dark patch. The box stands long
// enough for its depth to be kept, then moves: the shadow goes with it at once, also once it stands
// again at the new place.
TEST_F(GlRenderSystemTest, TheShadowOfACasterThatStoodStillFollowsItWhenItMoves) {
    if (!InWindow()) {
        if (skipped_) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    MeshRenderer* box = OpenShadowScene();
    Step(60);
    const Blob standing = Shoot(Dark);
    ASSERT_GT(standing.pixels, 100) << "no shadow on the floor";
    const long redraws = world_->GetSystem<RenderSystem>()->Stats().standingShadowRedraws;

    box->transform().SetPosition({4, 1, 0});
    const Blob moved = Shoot(Dark);
    EXPECT_GT(moved.x - standing.x, 40.0) << "the shadow stayed where the box stood";
    EXPECT_NEAR(moved.pixels, standing.pixels, standing.pixels / 4);

    Step(60);
    const Blob again = Shoot(Dark);
    EXPECT_NEAR(again.x, moved.x, 3.0);
    EXPECT_NEAR(again.pixels, moved.pixels, moved.pixels / 10);
    // The kept map was drawn again when the box left it and when it stood again, not every frame.
    const long more = world_->GetSystem<RenderSystem>()->Stats().standingShadowRedraws - redraws;
    EXPECT_GE(more, 2);
    EXPECT_LE(more, 4);
}

// A box that never stands still sweeps across the floor: only where it is now is in shadow, in
// whichever of the renderer's shadow maps the frame draws into, with no trail of where it was.
TEST_F(GlRenderSystemTest, AMovingCasterLeavesNoShadowWhereItWas) {
    if (!InWindow()) {
        if (skipped_) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    MeshRenderer* box = OpenShadowScene();
    Step(60);
    const Blob start = Shoot(Dark);
    ASSERT_GT(start.pixels, 100) << "no shadow on the floor";
    for (int frames : {32, 33}) {  // both shadow maps, whichever comes first
        for (int i = 1; i <= frames; ++i) {
            box->transform().SetPosition({-4.0f + 8.0f * static_cast<float>(i) / frames, 1, 0});
            Step(1);
        }
        const Blob end = Shoot(Dark);
        EXPECT_GT(end.x - start.x, 40.0) << "the shadow is not under the box";
        EXPECT_NEAR(end.pixels, start.pixels, start.pixels / 4) << "the box left shadow behind it";
        // Back to the start, moving every frame.
        for (int i = 1; i <= frames; ++i) {
            box->transform().SetPosition({4.0f - 8.0f * static_cast<float>(i) / frames, 1, 0});
            Step(1);
        }
        const Blob back = Shoot(Dark);
        EXPECT_NEAR(back.x, start.x, 4.0) << "the shadow is not under the box";
        EXPECT_NEAR(back.pixels, start.pixels, start.pixels / 4) << "the box left shadow behind it";
    }
}

// A green wall with two red boxes behind it, one asking to show through: its veil tints the wall where
// it hides that box only. Two boxes that both show through, one in front of the other with nothing
// else before them, are drawn as they are: neither veils the other.
TEST_F(GlRenderSystemTest, AMeshThatShowsThroughVeilsOnlyWhatHidesIt) {
    if (!InWindow()) {
        if (skipped_) GTEST_SKIP() << "no display and no xvfb-run";
        return;
    }
    const Color veil{0, 0, 1, 0.6f};
    Open([&](World& w) {
        Camera* cam = w.CreateObject("Camera")->AddComponent<Camera>();
        cam->clearColor = Color{0, 0, 0, 1};
        cam->transform().SetPosition({0, 0, -10});
        Cube(w, {0, 0, 0}, {6, 4, 0.2f}, Color{0, 1, 0, 1}, true);
        Cube(w, {-1.5f, 0, 3}, {1.5f, 1.5f, 1.5f}, Color{1, 0, 0, 1}, true)->occludedTint = veil;
        Cube(w, {1.5f, 0, 3}, {1.5f, 1.5f, 1.5f}, Color{1, 0, 0, 1}, true);
        Cube(w, {6, 0, -2}, {1.5f, 1.5f, 1.5f}, Color{1, 0, 0, 1}, true)->occludedTint = veil;
        Cube(w, {6.5f, 0.5f, 0}, {1.5f, 1.5f, 1.5f}, Color{1, 0, 0, 1}, true)->occludedTint = veil;
    });
    Step(3);
    // Green under 60 % blue: (0, 102, 153); red under it: (102, 0, 153).
    const Blob veiled =
        Shoot([](const unsigned char* p) { return p[0] < 40 && p[1] > 60 && p[1] < 150 && p[2] > 110; });
    ASSERT_GT(veiled.pixels, 150) << "the box behind the wall does not show through";
    EXPECT_LT(veiled.x, 160.0) << "the veil is not over the box that asked for it";
    EXPECT_GT(veiled.x, 100.0);
    EXPECT_EQ(Shoot([](const unsigned char* p) { return p[0] > 60 && p[1] < 40 && p[2] > 100; }).pixels, 0)
        << "one box that shows through veils the other";
    const Blob red = Shoot([](const unsigned char* p) { return Mostly(p, 0); });
    EXPECT_GT(red.pixels, 300) << "the boxes in the open are not drawn as they are";
    EXPECT_GT(red.x, 220.0) << "only the boxes in the open show red";
}

}  // namespace
}  // namespace dw
