// The UI preview scene headless: its HUD fills the batch, its buttons reach the director, and the
// painted batch shows the sticks and texts where they were placed. Set DEADWAVE_UI_PNG to a path
// to keep the painted frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/demo/UiPreviewDirector.h"
#include "content/scenes/UiPreviewScene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "support/CatalogScene.h"
#include "support/TestWorld.h"
#include "tools/UiBatchPainter.h"

namespace dw {
namespace {

TEST(UiPreviewScene, HudFillsTheBatchAndButtonsWork) {
    test::TestWorld tw;
    test::CatalogScene scene(tw.world(), UiPreviewScene::kBuildIndex);
    tw.Frames(3);

    UiSystem* ui = tw->GetSystem<UiSystem>();
    InputSystem* input = tw->GetSystem<InputSystem>();
    ASSERT_TRUE(ui && input);
    size_t textQuads = 0;
    for (const UiQuad& q : ui->Batch().Quads()) textQuads += q.texture == ui->Font().AtlasTexture().get();
    EXPECT_GT(textQuads, 30u);
    ASSERT_NE(tw->FindWithTag("MoveJ"), nullptr);
    ASSERT_NE(tw->FindWithTag("FireJ"), nullptr);

    // Click "+1 KILL" (bottom centre, left of middle) twice; the counter text follows.
    auto* director = tw->FindObjectOfType<UiPreviewDirector>();
    ASSERT_NE(director, nullptr);
    for (int i = 0; i < 2; ++i) {
        input->PushMouseButton(MouseButton::Left, true, {530, 720 - 62});
        tw.Frame();
        input->PushMouseButton(MouseButton::Left, false, {530, 720 - 62});
        tw.Frame();
    }
    EXPECT_EQ(director->kills, 2);
    EXPECT_EQ(director->killText->text, "2");

    // Timer after 61 s of scaled time.
    tw.Seconds(61.0);
    EXPECT_EQ(director->timerText->text, "01:01");

    // Holding the fire stick drains health; the bar's slider follows.
    input->PushTouch(InputEventType::TouchDown, 1, {1080, 720 - 190});
    tw.Seconds(2.0);
    EXPECT_TRUE(director->fireStick->IsHeld());
    EXPECT_LT(director->healthSlider->GetValue(), 90.0f);
    input->PushTouch(InputEventType::TouchUp, 1, {1080, 720 - 190});
    tw.Frame();

    test::UiBatchPainter painter(1280, 720);
    painter.Paint(ui->Batch());
    // Stick knobs sit on the stick centres and are tinted by role; the wave title is light.
    const Color moveKnob = painter.At(200, 720 - 190), fireKnob = painter.At(1080, 720 - 190);
    EXPECT_GT(moveKnob.b, moveKnob.r);
    EXPECT_GT(fireKnob.r, fireKnob.b);
    if (const char* path = std::getenv("DEADWAVE_UI_PNG")) {
        EXPECT_TRUE(painter.WritePng(path));
    }
}

}  // namespace
}  // namespace dw
