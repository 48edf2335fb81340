// The headless backend installs a renderer that sees (visibility, particles) but never draws.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/mesh/MeshBuilder.h"
#include "content/tex/TextureFactory.h"
#include "platform/app/Options.h"
#include "platform/app/PlatformBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBlur.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiDrawSource.h"
#include "support/TestWorld.h"

namespace dw {
namespace {

// Lets the headless backend process three frames of a mesh, a sprite, a particle burst and a UI
// quad, then compares what the renderer counted as visible with what it drew. FakeUi is both a
// system of the world and the UI source, and its counter proves that the UI is still prepared in
// each of those frames. The checks come after the frames because visibility and the stats are
// results of a frame.
class FakeUi : public EngineSystem, public UiDrawSource {
public:
    void PrepareDraw() override {
        ++prepared;
        // The batch outlives the frame, so without this it would grow by one quad per call.
        batch.Clear();
        UiQuad q;
        q.min = {10, 10};
        q.max = {110, 30};
        q.color = {1, 0, 0, 1};
        q.texture = TextureFactory::White().get();
        batch.Add(q);
    }
    const UiBatch& Batch() const override { return batch; }
    UiBatch batch;
    int prepared = 0;
};

TEST(NullRenderTest, HeadlessRunsSeeEverythingAndDrawNothing) {
    test::TempDir dir;
    WorldConfig config;
    config.dataDir = dir.path();
    test::TestWorld tw(config);
    auto backend = CreateHeadlessBackend();
    std::string error;
    ASSERT_TRUE(backend->Open(Options{}, error));
    backend->InstallSystems(tw.world());
    RenderSystem* rs = tw->GetSystem<RenderSystem>();
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(rs->DrawsFrames());
    // The world takes ownership; the raw pointer is kept only to read the counter later.
    auto* ui = tw->AddSystem(std::make_unique<FakeUi>());

    GameObject* cam = tw.Make("Cam");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->AddComponent<CameraBlur>();
    GameObject* box = tw.Make("Box");
    box->transform().SetPosition({0, 0, 5});
    box->AddComponent<MeshRenderer>(MeshBuilder().Box({0, 0, 0}, {1, 1, 1}).Build("B"), Material{});
    GameObject* sprite = tw.Make("Sprite");
    sprite->transform().SetPosition({0, 0, 6});
    sprite->AddComponent<SpriteRenderer>()->billboard = true;
    auto* ps = tw.Make("Fx")->AddComponent<ParticleSystem>();
    ps->transform().SetPosition({0, 0, 4});
    ps->bursts = {{0.0f, 5}};
    ps->Play();

    tw.Frames(3);
    EXPECT_EQ(ui->prepared, 3);
    EXPECT_TRUE(box->GetComponent<MeshRenderer>()->IsVisible());
    EXPECT_TRUE(sprite->GetComponent<SpriteRenderer>()->IsVisible());
    EXPECT_EQ(ps->ParticleCount(), 5);
    EXPECT_EQ(rs->Stats().drawCalls, 0);
    // The box, the sprite and the particle system; the UI quad is not among them.
    EXPECT_EQ(rs->Stats().visibleRenderers, 3);

    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("Capture0.png", 4));
    EXPECT_FALSE(backend->SaveScreenshot(dir.path() + "/last.png"));
    // One more frame, so that a capture wrongly left pending would have had its chance to write
    // the file.
    tw.Frame();
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/Capture0.png"));
    EXPECT_EQ(ScreenCapture::ResolvePath("Capture0.png"), dir.path() + "/Capture0.png");
}

}  // namespace
}  // namespace dw
