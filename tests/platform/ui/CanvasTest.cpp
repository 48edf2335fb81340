// Canvases: scaling from the 1280x720 reference, rect layout by anchors and pivots, draw order,
// and world-space canvases projected through the main camera.
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace dw {
namespace {

using CanvasTest = test::UiFixture;

TEST_F(CanvasTest, ScaleFromTheReferenceResolution) {
    MakeCanvas();
    const struct {
        CanvasScaleMode mode;
        float match;
        int w, h;
        float scale;
    } cases[] = {
        {CanvasScaleMode::MatchHeight, 1, 1280, 720, 1.0f},
        {CanvasScaleMode::MatchHeight, 1, 1920, 1080, 1.5f},
        {CanvasScaleMode::MatchHeight, 1, 2400, 1080, 1.5f},  // a wide phone: more room sideways
        {CanvasScaleMode::MatchWidthOrHeight, 0, 2560, 720, 2.0f},
        {CanvasScaleMode::MatchWidthOrHeight, 0.5f, 2560, 720, 1.41421356f},
        {CanvasScaleMode::Shrink, 1, 1920, 1080, 1.5f},
        {CanvasScaleMode::Shrink, 1, 2400, 1080, 1.5f},  // wider than the reference: the height rules
        {CanvasScaleMode::Shrink, 1, 1024, 768, 0.8f},   // narrower: the width rules, nothing runs off
        {CanvasScaleMode::ConstantPixelSize, 1, 800, 600, 1.0f},
    };
    for (const auto& c : cases) {
        canvas->scaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        Application::SetScreen(c.w, c.h, false);
        tw.Frame();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->Size().x * c.scale, static_cast<float>(c.w), 1e-2f);
    }
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = std::nanf("");
    EXPECT_EQ(canvas->ComputeScale(100, 100), 1.0f) << "junk falls back to 1";
    EXPECT_EQ(canvas->ComputeScale(0, 0), 1.0f);
}

TEST_F(CanvasTest, AnchorsPivotAndScaleGivePixelRects) {
    GameObject* root = MakeCanvas();
    Application::SetScreen(1920, 1080, false);  // scale 1.5
    GameObject* topRight = tw.Make("Coins", root);
    auto* a = topRight->AddComponent<RectTransform>();
    a->Place({1, 1}, {1, 1}, {-20, -10}, {200, 50});
    GameObject* bar = tw.Make("Bar", root);
    auto* b = bar->AddComponent<RectTransform>();
    b->anchorMin = {0, 0};
    b->anchorMax = {1, 0};
    b->pivot = {0.5f, 0};
    b->sizeDelta = {-100, 40};  // full width less 50 each side, 40 high
    GameObject* child = tw.Make("Inner", bar);
    child->AddComponent<RectTransform>()->Stretch();
    bar->transform().SetLocalScale({0.5f, 1, 1});
    tw.Frame();

    const UiRect ra = a->ScreenRect();  // 300x75 px, 30 px from the right, 15 from the top
    EXPECT_NEAR(ra.max.x, 1920 - 30, 1e-3f);
    EXPECT_NEAR(ra.min.y, 15, 1e-3f);
    EXPECT_NEAR(ra.Width(), 300, 1e-3f);
    EXPECT_NEAR(ra.Height(), 75, 1e-3f);
    // The bar is halved in width about its bottom-centre pivot, and its child with it.
    const UiRect rb = b->ScreenRect();
    EXPECT_NEAR(rb.Center().x, 960, 1e-3f);
    EXPECT_NEAR(rb.Width(), (1280 - 100) * 1.5f * 0.5f, 1e-2f);
    EXPECT_NEAR(rb.max.y, 1080, 1e-3f);
    const UiRect rc = child->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(rc.Width(), rb.Width(), 1e-2f);
    EXPECT_NEAR(rc.min.y, rb.min.y, 1e-2f);
}

TEST_F(CanvasTest, DrawOrderAndHiddenCanvases) {
    GameObject* back = MakeCanvas("Back");
    Canvas* backCanvas = canvas;
    GameObject* front = MakeCanvas("Front");
    canvas->sortingOrder = 5;
    backCanvas->sortingOrder = 1;
    Image* frontImg = MakeRect("F", front, {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>();
    frontImg->color = {1, 0, 0, 1};
    Image* backImg = MakeRect("B", back, {0.5f, 0.5f}, {0, 0}, {10, 10})->AddComponent<Image>();
    backImg->color = {0, 0, 1, 1};
    tw.Frame();
    ASSERT_EQ(ui->Batch().Quads().size(), 2u);
    EXPECT_EQ(ui->Batch().Quads()[1].color, frontImg->color) << "the higher order draws last";

    front->SetActive(false);
    tw.Frame();
    ASSERT_EQ(ui->Batch().Quads().size(), 1u);
    backCanvas->SetEnabled(false);
    tw.Frame();
    EXPECT_EQ(ui->Batch().Quads().size(), 0u);
    // Transparent images add nothing; destroying a canvas unregisters it.
    backCanvas->SetEnabled(true);
    backImg->color.a = 0;
    tw.Frame();
    EXPECT_EQ(ui->Batch().Quads().size(), 0u);
    tw->Destroy(back);
    tw.Frame();
    front->SetActive(true);
    tw.Frame();
    EXPECT_EQ(ui->Batch().Quads().size(), 1u);
}

TEST_F(CanvasTest, WorldCanvasFollowsTheCamera) {
    GameObject* camObj = tw.Make("Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    camObj->transform().SetPosition({0, 1, -10});

    GameObject* wc = MakeCanvas("WCanvas");
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    wc->GetComponent<RectTransform>()->sizeDelta = {1, 1};
    // A health bar: 10x2 units scaled to 1.2 x 0.12 m, placed at a world point.
    GameObject* bar = tw.Make("HealthBar", wc);
    bar->AddComponent<RectTransform>()->sizeDelta = {10, 2};
    bar->transform().SetLocalScale({0.12f, 0.06f, 1});
    GameObject* fillObj = tw.Make("HealthFill", bar);
    fillObj->AddComponent<RectTransform>()->Stretch();
    Image* fill = fillObj->AddComponent<Image>();
    fill->fillMethod = ImageFill::Horizontal;
    fill->fillAmount = 0.5f;

    bar->transform().SetPosition({0, 1, 0});  // straight ahead of the camera
    tw.Frame();
    ASSERT_EQ(ui->Batch().Quads().size(), 1u);
    const UiQuad q = ui->Batch().Quads()[0];
    EXPECT_NEAR(q.min.x, 640.0f - (q.max.x - q.min.x), 0.5f) << "half filled from the left of the centre";
    EXPECT_NEAR((q.min.y + q.max.y) * 0.5f, 360.0f, 0.5f);
    const float nearWidth = q.max.x - q.min.x;
    EXPECT_GT(nearWidth, 10.0f);

    // Twice as far: half as wide on screen. Behind the camera: not drawn.
    bar->transform().SetPosition({0, 1, 10});
    tw.Frame();
    ASSERT_EQ(ui->Batch().Quads().size(), 1u);
    EXPECT_NEAR(ui->Batch().Quads()[0].max.x - ui->Batch().Quads()[0].min.x, nearWidth * 0.5f, 0.5f);
    bar->transform().SetPosition({0, 1, -20});
    tw.Frame();
    EXPECT_EQ(ui->Batch().Quads().size(), 0u);
    // No main camera: world canvases are skipped, nothing breaks.
    camObj->SetActive(false);
    bar->transform().SetPosition({0, 1, 0});
    tw.Frame();
    EXPECT_EQ(ui->Batch().Quads().size(), 0u);
}

}  // namespace
}  // namespace dw
