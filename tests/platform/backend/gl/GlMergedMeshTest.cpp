// The GL renderer's merged small meshes in a real window: a small mesh is merged into world space on the
// CPU and its world-space copy kept while it stands still, so a moved or recoloured one must show where
// and how it is now. Without a display the test runs itself again under xvfb-run.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <string>

#include "content/mesh/MeshBuilder.h"
#include "platform/app/Options.h"
#include "platform/app/PlatformBackend.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Draws one cube in a 320 x 180 window, moves it, recolours it, and measures each picture by the
// count and mean column of the pixels of one colour. Shoot steps the world itself, so whatever the
// test changes between two calls has to show in the very next frame.
struct Blob {
    int pixels = 0;
    double x = 0;  // mean column of the pixels
};

// Steps one frame with a screenshot and finds the pixels that are mostly `channel` (0 red, 1 green).
Blob Shoot(PlatformBackend& backend, World& world, const std::string& path, int channel) {
    // Asked for before the step, since that step's frame is the one saved and the file is read
    // right after it.
    EXPECT_TRUE(world.GetSystem<RenderSystem>()->RequestScreenshot(path, 1));
    backend.PumpEvents();
    world.Step(1.0f / 60.0f);
    int w = 0, h = 0, n = 0;
    // The final 3 forces RGB whatever the file holds, which the stride of 3 below relies on.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    Blob b;
    if (!px) return b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
            // The other two channels are found by wrapping round: for green (1) they are 2 and 0.
            // Red (200, 100, 90) passes, pale (255, 200, 200) does not, as 255 is below 280.
            if (p[channel] > 150 && p[channel] > p[(channel + 1) % 3] + 80 &&
                p[channel] > p[(channel + 2) % 3] + 80) {
                ++b.pixels;
                b.x += x;
            }
        }
    stbi_image_free(px);
    if (b.pixels) b.x /= b.pixels;
    return b;
}

TEST(GlMergedMeshTest, AMovedOrRecolouredSmallMeshShowsWhereAndHowItIsNow) {
    // xvfb-run sets DISPLAY for the child, so the child skips this branch and cannot start
    // another.
    if (!std::getenv("DISPLAY")) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no display and no xvfb-run";
        // The parent's pid is spelled out because /proc/self would name the shell or xvfb-run, not
        // this test program.
        const std::string cmd = "xvfb-run -a -s \"-screen 0 640x360x24\" /proc/" + std::to_string(getpid()) +
                                "/exe --gtest_filter=GlMergedMeshTest.* >/dev/null 2>&1";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 0) << "the test failed in a window: run it under xvfb-run to see why";
        return;
    }
    std::string why;
    std::unique_ptr<PlatformBackend> backend = CreateWindowBackend(why);
    ASSERT_TRUE(backend) << why;
    Options opt;
    opt.width = 320;
    opt.height = 180;
    opt.vsync = false;
    ASSERT_TRUE(backend->Open(opt, why)) << why;
    test::TempDir dir;
    {
        // Declared after the backend, so it is destroyed while the backend that installed its
        // systems still exists.
        World world;
        backend->InstallSystems(world);
        // Filled in by the scene function, so it must not be used before the scene is built.
        MeshRenderer* cube = nullptr;
        world.RegisterScene(0, "Merged", [&](World& w) {
            Camera* cam = w.CreateObject("Camera")->AddComponent<Camera>();
            cam->clearColor = Color{0, 0, 0, 1};
            cam->transform().SetPosition({0, 0, -10});
            GameObject* o = w.CreateObject("Cube");
            o->transform().SetPosition({-2, 0, 0});
            Material m;
            m.unlit = true;
            m.color = Color{1, 0, 0, 1};
            MeshBuilder b;
            cube = o->AddComponent<MeshRenderer>(b.Box({0, 0, 0}, {2, 2, 2}).Build("Cube"), m);
        });
        world.LoadScene(0);
        // The cube stands still for these frames, so a kept copy could exist before the move.
        for (int i = 0; i < 3; ++i) {
            backend->PumpEvents();
            world.Step(1.0f / 60.0f);
        }
        const Blob before = Shoot(*backend, world, dir.path() + "/a.png", 0);
        ASSERT_GT(before.pixels, 200) << "the red cube is not drawn";

        cube->transform().SetPosition({2, 0, 0});
        const Blob moved = Shoot(*backend, world, dir.path() + "/b.png", 0);
        // The positions -2 and 2 mirror each other about the camera's axis, so the cube should
        // cover about as many pixels in both.
        EXPECT_NEAR(moved.pixels, before.pixels, before.pixels / 5);
        EXPECT_GT(moved.x - before.x, 40.0) << "the moved cube is still drawn where it was";

        // Written straight into the material with no call to announce it: the renderer has to
        // notice by itself.
        cube->material.color = Color{0, 1, 0, 1};
        EXPECT_EQ(Shoot(*backend, world, dir.path() + "/c.png", 0).pixels, 0)
            << "the old colour is still drawn";
        const Blob green = Shoot(*backend, world, dir.path() + "/d.png", 1);
        EXPECT_NEAR(green.x, moved.x, 3.0);
    }
}

}  // namespace
}  // namespace dw
